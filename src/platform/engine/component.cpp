/*
 * Moves a component between running and stopped as its own flag and its object's activity change,
 * keeping the engine's update list in step with the callbacks.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace pv {

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->scene()->engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; Activate reads it once the object becomes active.
  if (!owner_ || !owner_->activeInHierarchy() || destroyed()) return;
  if (enabled) {
    Activate();
  } else {
    Deactivate();
  }
}

void Component::Activate() {
  if (!awoken_) {
    awoken_ = true;
    Awake();
    if (destroyed() || !owner_->activeInHierarchy()) return;  // Awake may deactivate or destroy
  }
  if (!enabled_ || running_) return;
  running_ = true;
  engine().List(*this);
  OnEnable();
}

void Component::Deactivate() {
  if (!running_) return;
  // Cleared before OnDisable, so a nested call from that callback returns at once and OnDisable
  // runs once per OnEnable.
  running_ = false;
  engine().Unlist(*this);
  OnDisable();
}

}  // namespace pv
