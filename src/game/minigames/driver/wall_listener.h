// WallListener: a trigger volume around the loader that notices walls. Every physics step in which
// a collider on the layer "Wall" is inside it, the counter is set to 60; it drops by one a frame, so
// CloseToWall() holds from the last wall contact until 60 frames later.
// Put the trigger on a layer that meets only what it senses ("LoaderSensor"). Depends on the engine
// core and platform/physics.
#pragma once

#include "game/minigames/driver/frame_countdown.h"
#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/physics/collision_listener.h"

namespace palvex::driver {

class WallListener : public pv::Component, public pv::physics::ICollisionListener {
 public:
  static constexpr int kFramesAfterContact = 60;

  bool CloseToWall() const { return closeToWallIterator.running(); }

  void OnTriggerEnter(pv::physics::Collider& other) override { OnTriggerStay(other); }
  void OnTriggerStay(pv::physics::Collider& other) override;

  void VisitFields(pv::assets::FieldReader&) {}

 protected:
  void Awake() override;
  void Update() override { closeToWallIterator.Tick(); }

 private:
  FrameCountdown closeToWallIterator;
  int wallLayer_ = -1;
};

}  // namespace palvex::driver
