// Pointer presses on colliders: the world's raycaster for pointer routing. For a screen point it
// casts through each screen camera that contains the point, from the highest depth down, against
// the layers that camera draws and as far as its far plane, and answers with the object of the
// nearest collider hit (triggers included). The physics world registers one with the engine's input.
// Depends on: engine (pointer events), render (cameras), physics_world.h.
#pragma once

#include "platform/engine/pointer_events.h"

namespace pv::physics {

class PhysicsWorld;

class CameraRaycaster : public IPointerRaycaster {
 public:
  explicit CameraRaycaster(PhysicsWorld& world);
  ~CameraRaycaster() override;
  CameraRaycaster(const CameraRaycaster&) = delete;
  CameraRaycaster& operator=(const CameraRaycaster&) = delete;

  SceneObject* Raycast(Vec2 screenPoint) override;

 private:
  PhysicsWorld& world_;
};

}  // namespace pv::physics
