/*
 * Plays a rack collapse in two halves that meet in callback_. Collapse stores the callback, sets
 * the animator's trigger and pushes the boxes; later the repeater's event calls
 * OnAnimationComplete, which runs what was stored. The subscription lasts from OnEnable to
 * OnDisable, so an animation that ends while the rack is disabled runs no callback.
 */
#include "game/minigames/loading_forklift/storage_rack.h"

#include <stdexcept>

#include "game/minigames/loading_forklift/forklift_random.h"
#include "platform/assets/registry.h"

namespace palvex {

PV_REGISTER_COMPONENT(StorageRack, "StorageRack");

pv::Transform& StorageRack::Marker(const pv::Handle<pv::SceneObject>& marker, const char* field) {
  if (!marker) throw std::logic_error(std::string("StorageRack: the marker '") + field + "' is not set");
  return marker->transform();
}

void StorageRack::OnEnable() {
  if (animationEventRepeater) animationComplete_ = animationEventRepeater->OnAnimationComplete.Subscribe([this] { OnAnimationComplete(); });
}

void StorageRack::OnDisable() {
  if (animationEventRepeater) animationEventRepeater->OnAnimationComplete.Unsubscribe(animationComplete_);
}

void StorageRack::PlayTopGameOver(Callback callback) { Collapse(topGameOver, kBoxForceMin, kBoxForceMax, std::move(callback)); }

// The bounds swap places as they change sign, which keeps the lower one first: -4.5 to -3.5.
void StorageRack::PlayBottomGameOver(Callback callback) {
  Collapse(bottomGameOver, -kBoxForceMax, -kBoxForceMin, std::move(callback));
}

void StorageRack::Collapse(const std::string& trigger, float forceMin, float forceMax, Callback callback) {
  callback_ = std::move(callback);
  if (animator) animator->SetTrigger(trigger);
  for (const auto& box : boxes) {
    if (box) box->AddForce(box->transform().forward() * ForkliftRandom::Range(forceMin, forceMax), pv::physics::ForceMode::Impulse);
  }
}

}  // namespace palvex
