/*
 * Removes the component when it wakes, and on request gives the main camera this object's pose.
 */
#include "game/levels/test_camera_view.h"

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace palvex {

PV_REGISTER_COMPONENT(TestCameraView, "TestCameraView");

void TestCameraView::Awake() { engine().Destroy(*this); }

void TestCameraView::TestCameraPosition() {
  pv::render::Camera* camera = pv::render::Camera::main(engine());
  if (!camera) {
    pv::log::Warning("Camera not founded");
    return;
  }
  // The pose is copied once, so moving this object later leaves the camera where it is until the
  // next call.
  camera->transform().SetPositionAndRotation(transform().position(), transform().rotation());
}

}  // namespace palvex
