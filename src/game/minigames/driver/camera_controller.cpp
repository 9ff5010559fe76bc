/*
 * Moves the game camera a fraction of the way to a framed pose on each physics step. FixedUpdate
 * works out the fraction and Blend applies it: AimedMarker turns the marker first, then
 * FramedPosition slides a copy of its position. The marker itself is only turned, so framing
 * starts from the same place each step and slides do not add up.
 */
#include "game/minigames/driver/camera_controller.h"

#include <cmath>
#include <vector>

#include "game/minigames/driver/camera_framing.h"
#include "platform/assets/registry.h"
#include "platform/canvas/canvas_system.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/render/mesh_renderer.h"

namespace palvex::driver {

namespace {

// The corners of the meshes an object and its children draw, in the coordinates of a camera at
// `eye` turned by `rotation`.
std::vector<pv::Vec3> DrawnCorners(const pv::SceneObject& object, pv::Vec3 eye, pv::Quat rotation) {
  std::vector<pv::Vec3> corners;
  pv::Quat toCamera = glm::inverse(rotation);
  for (pv::render::MeshRenderer* renderer : object.GetComponentsInChildren<pv::render::MeshRenderer>()) {
    if (!renderer->enabled() || !renderer->mesh()) continue;
    const pv::render::Bounds& bounds = renderer->mesh()->bounds();
    const pv::Transform& at = renderer->transform();
    for (int i = 0; i < 8; ++i) {
      // The three bits of i pick the max or min of x, y and z: i = 5 gives max x, min y, max z.
      pv::Vec3 local(i & 1 ? bounds.max.x : bounds.min.x, i & 2 ? bounds.max.y : bounds.min.y, i & 4 ? bounds.max.z : bounds.min.z);
      corners.push_back(toCamera * (at.TransformPoint(local) - eye));
    }
  }
  return corners;
}

}  // namespace

void CameraController::LookForward() {
  if (forward) return;
  forward = true;
  slowCameraSteps = kSlowSteps;
  multipler = kSlowMultiplier;
}

pv::Transform* CameraController::AimedMarker() {
  const auto& marker = forward ? cameraPosition : cameraBackPosition;
  const auto& look = forward ? cameraLookPosition : cameraLookBackPosition;
  if (!marker || !look) return nullptr;
  marker->transform().LookAt(look->transform().position());
  return &marker->transform();
}

pv::Vec3 CameraController::FramedPosition(const pv::Transform& marker) const {
  pv::Vec3 eye = marker.position();
  pv::Quat rotation = marker.rotation();
  if (!loader) return eye;
  // The band in tangents of the view: the safe area less the HUD above, the panel below and the
  // side margins, as parts of the camera's picture.
  pv::render::Rect view = camera->pixelRect();
  pv::canvas::Rect safe = pv::canvas::CanvasSystem::Of(engine()).safeArea();
  // Both lambdas map a pixel to -1..1 across the camera's picture: in a view 1000 wide starting at
  // 0, pixel 750 gives 0.5. Multiplied by the half-angle tangent, that becomes a slope which holds
  // at any depth.
  auto across = [&](float pixel) { return (pixel - view.x) / view.width * 2 - 1; };
  auto up = [&](float pixel) { return (pixel - view.y) / view.height * 2 - 1; };
  float tanHeight = std::tan(camera->verticalFieldOfView() * 0.5f * pv::math::kDeg2Rad);
  float tanWidth = tanHeight * camera->aspect();
  FramingBand band;
  band.top = up(safe.y + safe.height * (1 - clearTop)) * tanHeight;
  band.bottom = up(safe.y + safe.height * clearBottom) * tanHeight;
  // The nearer side edge sets the band for both sides, so it stays symmetric when the safe area is
  // off centre.
  band.side = std::min(-across(safe.x + safe.width * clearSides), across(safe.x + safe.width * (1 - clearSides))) * tanWidth;
  std::vector<pv::Vec3> subject = DrawnCorners(*loader, eye, rotation);
  std::vector<pv::Vec3> target;
  if (target_) target = DrawnCorners(*target_, eye, rotation);
  // The move is in camera axes, so the rotation turns it back into world space.
  return eye + rotation * FramingMove(subject, target, band, maxBack);
}

void CameraController::Blend(float fraction) {
  pv::Transform* marker = AimedMarker();
  if (!camera || !marker) return;
  pv::Transform& eye = camera->transform();
  pv::Quat from = eye.rotation();
  pv::Quat to = marker->rotation();
  // A quaternion and its negative are the same rotation; without the flip the blend could take the
  // long way.
  if (glm::dot(from, to) < 0) to = -to;  // the short way round
  eye.SetRotation(glm::normalize(from * (1 - fraction) + to * fraction));
  eye.SetPosition(glm::mix(eye.position(), FramedPosition(*marker), fraction));
}

void CameraController::SnapToPose() { Blend(1); }

void CameraController::FixedUpdate() {
  if (!isFollow) return;
  if (slowCameraSteps > 0) --slowCameraSteps;
  // With 100 slow steps set, the hundredth already raises 0.3 to 0.32. Rounding can leave the
  // final rate slightly above 1.
  if (slowCameraSteps == 0 && multipler < 1) multipler += 0.02f;
  Blend(float(pv::Time::kFixedDeltaTime) * Speed * multipler);
  if (loader) {
    for (const auto& origin : {lookAtLoader1, lookAtLoader2}) {
      if (origin) origin->transform().LookAt(loader->transform().position());
    }
  }
}

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::CameraController, "CameraController");
