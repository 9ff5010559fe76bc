// RoofHider: a trigger volume under a roof. While any collider is inside it the roof object is
// hidden; the roof comes back 20 frames after the last physics step that found something inside.
// Editor-set field: "roof". Depends on the engine core and platform/physics.
#pragma once

#include "game/minigames/driver/frame_countdown.h"
#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/physics/collision_listener.h"

namespace palvex::driver {

class RoofHider : public pv::Component, public pv::physics::ICollisionListener {
 public:
  static constexpr int kFramesToShow = 20;

  pv::Handle<pv::SceneObject> roof;

  void OnTriggerEnter(pv::physics::Collider& other) override { OnTriggerStay(other); }
  void OnTriggerStay(pv::physics::Collider& other) override;

  void VisitFields(pv::assets::FieldReader& f) { f("roof", roof); }

 protected:
  void Update() override;

 private:
  FrameCountdown roofStatus;
};

}  // namespace palvex::driver
