/*
 * For as long as it lives this object is registered with the engine's pointer router, and it
 * answers a screen point by trying the cameras from the last drawn to the first until one camera's
 * ray hits a collider.
 */
#include "platform/physics/camera_raycaster.h"

#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace pv::physics {

CameraRaycaster::CameraRaycaster(PhysicsWorld& world) : world_(world) {
  world_.engine().input().router().AddRaycaster(*this, kWorldRaycastPriority);
}

// Reaches the router through the world, so the world and its engine must still exist here.
CameraRaycaster::~CameraRaycaster() { world_.engine().input().router().RemoveRaycaster(*this); }

SceneObject* CameraRaycaster::Raycast(Vec2 screenPoint) {
  auto* render = world_.engine().FindSubsystem<render::RenderSystem>();
  if (!render) return nullptr;
  std::vector<render::Camera*> cameras = render->cameras();  // ascending depth
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    const render::Camera& camera = **it;
    // The point is in screen pixels, which mean nothing to a camera drawing into a texture.
    if (camera.targetTexture || !camera.pixelRect().Contains(screenPoint)) continue;
    render::Ray ray = camera.ScreenPointToRay(screenPoint);
    auto hit = world_.Raycast(ray.origin, ray.direction, camera.farClip - camera.nearClip, camera.cullingMask);
    if (hit) return &hit->collider->sceneObject();
  }
  return nullptr;
}

}  // namespace pv::physics
