// EyesMovementTest: a tool for trying a movement on a rig in a scene: it initialises `movement`
// with `handler` when created; StartTowardTarget() starts the movement toward `target`'s position
// and Stop() stops it (the commands a debug menu or an editor offers).
// Depends on BaseEyesMovement.
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "tech_art/eyes/eyes_movement.h"

namespace palvex::tech_art {

class EyesMovementTest : public pv::Component {
 public:
  pv::Handle<EyesHandler> handler;
  pv::Handle<BaseEyesMovement> movement;
  pv::Handle<pv::SceneObject> target;

  void StartTowardTarget();
  void Stop();

  void VisitFields(pv::assets::FieldReader& f) { f("handler", handler)("movement", movement)("target", target); }

 protected:
  void Start() override;
};

}  // namespace palvex::tech_art
