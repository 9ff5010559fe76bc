// InvisibleRack: a rack that gets out of the camera's way. Hide() swaps its model for its shadow
// (when it has one) for 100 frames; a rack the camera's rays keep hitting stays hidden. Its object
// lies on the layer "CameraObstacle", which the camera controller's rays look for.
// Editor-set fields: "model", "shadow" (optional). Depends on the engine core.
#pragma once

#include "game/minigames/driver/frame_countdown.h"
#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace palvex::driver {

class InvisibleRack : public pv::Component {
 public:
  static constexpr int kFramesHidden = 100;

  pv::Handle<pv::SceneObject> model;
  pv::Handle<pv::SceneObject> shadow;

  void Hide();

  void VisitFields(pv::assets::FieldReader& f) { f("model", model)("shadow", shadow); }

 protected:
  void Update() override;

 private:
  void Show(bool visible);

  FrameCountdown counter;
};

}  // namespace palvex::driver
