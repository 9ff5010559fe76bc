/*
 * Moves the camera part of the way to a marker on each physics step. AimedMarker picks the marker
 * and turns it, and Blend applies the given fraction to rotation and position; SnapToPose uses the
 * same path with the full fraction.
 */
#include "game/minigames/driver/camera_controller.h"

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"

namespace palvex::driver {

void CameraController::LookForward() {
  // The mission controller calls this on physics steps, so a repeated call must not restart the
  // slow phase.
  if (forward) return;
  forward = true;
  slowCameraSteps = kSlowSteps;
  multipler = kSlowMultiplier;
}

pv::Transform* CameraController::AimedMarker() {
  const auto& marker = forward ? cameraPosition : cameraBackPosition;
  const auto& look = forward ? cameraLookPosition : cameraLookBackPosition;
  if (!marker || !look) return nullptr;
  // Turned before Blend reads the marker's rotation, so the camera aims at where the look point is
  // now.
  marker->transform().LookAt(look->transform().position());
  return &marker->transform();
}

void CameraController::Blend(float fraction) {
  pv::Transform* marker = AimedMarker();
  if (!camera || !marker) return;
  pv::Transform& eye = camera->transform();
  pv::Quat from = eye.rotation();
  pv::Quat to = marker->rotation();
  // q and -q are the same rotation, but blending between opposite signs would swing the camera the
  // long way.
  if (glm::dot(from, to) < 0) to = -to;  // the short way round
  eye.SetRotation(glm::normalize(from * (1 - fraction) + to * fraction));
  eye.SetPosition(glm::mix(eye.position(), marker->position(), fraction));
}

void CameraController::SnapToPose() { Blend(1); }

void CameraController::FixedUpdate() {
  if (!isFollow) return;
  if (slowCameraSteps > 0) --slowCameraSteps;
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
