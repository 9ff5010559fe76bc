// CameraController: the game camera of the driver game. While it follows, every physics step it
// blends toward its pose, looking at the marker's look point: the fraction of the way is
// step × 4 × `multipler`; after LookForward() from another pose the rate starts at 0.3 and climbs
// back to 1 by 0.02 a step once 100 steps have passed. Each step it also turns its two ray origins
// toward the loader (the mission controller casts from them to find racks in the way).
// The pose is the pose marker's, slid (never turned) as little as keeps the loader, and the target
// given to Frame() as far as `maxBack` units of backing away allow, inside the band of the screen
// that the HUD and the control panel leave free: `clearTop` and `clearBottom` are the shares of
// the safe area's height they cover, `clearSides` a margin at each side.
// Editor-set fields: "camera", "lookAtLoader1", "lookAtLoader2", "cameraPosition",
// "cameraLookPosition", "cameraBackPosition", "cameraLookBackPosition", "loader", "clearTop",
// "clearBottom", "clearSides", "maxBack".
// Depends on the engine core, platform/render and platform/canvas (the safe area).
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/render/camera.h"

namespace palvex::driver {

class CameraController : public pv::Component {
 public:
  static constexpr float Speed = 4;
  static constexpr int kSlowSteps = 100;
  static constexpr float kSlowMultiplier = 0.3f;

  bool isFollow = false;

  void StarFollow() { isFollow = true; }
  void StopFollow() { isFollow = false; }
  void LookForward();
  // Not used by this game: the camera keeps its forward pose.
  void LookBackward() {}
  pv::Transform* LookAtLoader1() const { return lookAtLoader1 ? &lookAtLoader1->transform() : nullptr; }
  pv::Transform* LookAtLoader2() const { return lookAtLoader2 ? &lookAtLoader2->transform() : nullptr; }
  // Puts the camera on its pose at once (the level's start, so it does not fly in from afar).
  void SnapToPose();
  // Keeps what this object draws in view as well as the loader (nullptr: the loader alone). The
  // camera glides to the new framing at its usual rate.
  void Frame(pv::SceneObject* target) { target_ = target ? target->handle() : pv::Handle<pv::SceneObject>(); }

  void VisitFields(pv::assets::FieldReader& f) {
    f("camera", camera)("lookAtLoader1", lookAtLoader1)("lookAtLoader2", lookAtLoader2)("cameraPosition", cameraPosition);
    f("cameraLookPosition", cameraLookPosition)("cameraBackPosition", cameraBackPosition);
    f("cameraLookBackPosition", cameraLookBackPosition)("loader", loader);
    f("clearTop", clearTop)("clearBottom", clearBottom)("clearSides", clearSides)("maxBack", maxBack);
  }

 protected:
  void FixedUpdate() override;

 private:
  // The pose pair in use: the marker turned toward its look point; nullptr when it is not set.
  pv::Transform* AimedMarker();
  // The marker's position slid to frame the loader and the target, seen with the marker's rotation.
  pv::Vec3 FramedPosition(const pv::Transform& marker) const;
  void Blend(float fraction);

  pv::Handle<pv::render::Camera> camera;
  pv::Handle<pv::SceneObject> lookAtLoader1, lookAtLoader2;
  pv::Handle<pv::SceneObject> cameraPosition, cameraLookPosition;
  pv::Handle<pv::SceneObject> cameraBackPosition, cameraLookBackPosition;
  pv::Handle<pv::SceneObject> loader;
  float clearTop = 0, clearBottom = 0, clearSides = 0;
  float maxBack = 0;
  pv::Handle<pv::SceneObject> target_;
  bool forward = true;
  int slowCameraSteps = 0;
  float multipler = 1;
};

}  // namespace palvex::driver
