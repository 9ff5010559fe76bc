/*
 * Resolves a screen point in two stages, canvas first and physics second, so that a collider
 * behind a usable canvas button is not reported.
 */
#include "game/minigames/loading_forklift/panel_press.h"

#include "platform/canvas/pressable.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/camera_raycaster.h"
#include "platform/physics/physics_world.h"

namespace palvex {

bool PressOnCanvasButton(pv::Engine& engine, pv::Vec2 point) {
  pv::SceneObject* hit = engine.input().router().Raycast(point);
  // The hit may be a child graphic of the button, hence the walk up the parents; a disabled or
  // non-interactable Pressable does not end it.
  for (pv::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    auto* pressable = t->sceneObject().GetComponent<pv::canvas::Pressable>();
    if (pressable && pressable->isActiveAndEnabled() && pressable->IsInteractable()) return true;
  }
  return false;
}

pv::SceneObject* PressedCollider(pv::Engine& engine, pv::Vec2 point) {
  if (PressOnCanvasButton(engine, point)) return nullptr;
  return pv::physics::Attach(engine).pointerRaycaster().Raycast(point);
}

}  // namespace palvex
