// RoofSensor: the trigger on the loader's roof. When a collider on the layer "Ground" enters it the
// loader has tipped over, and it raises Touched; the loader's view passes that on. It sits on its
// own object so that it hears only its own trigger, not every collider of the loader's body.
// Depends on the engine core and platform/physics.
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/physics/collision_listener.h"

namespace palvex::driver {

class RoofSensor : public pv::Component, public pv::physics::ICollisionListener {
 public:
  pv::Event<> Touched;

  void OnTriggerEnter(pv::physics::Collider& other) override;

  void VisitFields(pv::assets::FieldReader&) {}

 protected:
  void Awake() override;

 private:
  int groundLayer_ = -1;
};

}  // namespace palvex::driver
