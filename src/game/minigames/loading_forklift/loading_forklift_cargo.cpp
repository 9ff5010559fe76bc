/*
 * Throws the load's bodies, or holds a failure callback until a timer or the relayed animation end
 * runs it. Both routes take the callback out of callback_ before calling it, so the later one
 * finds nothing.
 */
#include "game/minigames/loading_forklift/loading_forklift_cargo.h"

#include "core/cancellation_source_root.h"
#include "game/minigames/loading_forklift/forklift_random.h"
#include "platform/assets/registry.h"
#include "platform/tasks/waits.h"

namespace palvex {

PV_REGISTER_COMPONENT(LoadingForkliftCargo, "LoadingForkliftCargo");

void LoadingForkliftCargo::OnEnable() {
  if (repeater) animationComplete_ = repeater->OnAnimationComplete.Subscribe([this] { OnAnimationComplete(); });
}

void LoadingForkliftCargo::OnDisable() {
  if (repeater) repeater->OnAnimationComplete.Unsubscribe(animationComplete_);
}

void LoadingForkliftCargo::InvokeFire(pv::Vec3 force) {
  if (animator) animator->SetEnabled(false);
  for (const auto& body : cargo) {
    if (!body) continue;
    body->SetKinematic(false);
    // Changes force itself: factors of 1.1 and then 0.8 give the second body 0.88 of the original.
    force *= ForkliftRandom::Range(0.7f, 1.2f);
    body->AddForce(force, pv::physics::ForceMode::VelocityChange);
    float spin = ForkliftRandom::Range(1, 99) > 50 ? 100.0f : -100.0f;
    body->AddTorque(force * spin, pv::physics::ForceMode::Acceleration);
  }
}

void LoadingForkliftCargo::PlayGameOver(Callback callback) {
  callback_ = std::move(callback);
  // The task gets a handle, not this, because the load may be destroyed during the wait.
  PlayGameOverAfterDelay(pv::HandleOf(*this));
}

pv::Task<void> LoadingForkliftCargo::PlayGameOverAfterDelay(pv::Handle<LoadingForkliftCargo> self) {
  co_await pv::Delay(kGameOverDelayMs, CancellationSourceRoot::Token());
  if (self) self->RunCallbackOnce();
}

}  // namespace palvex
