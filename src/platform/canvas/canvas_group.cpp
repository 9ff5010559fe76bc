/*
 * Walks from an object up through its parents and refuses interaction at the first active, enabled
 * group whose interactable flag is off.
 */
#include "platform/canvas/canvas_group.h"

#include "platform/engine/scene_object.h"

namespace pv::canvas {

bool GroupsAllowInteraction(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    for (auto& c : o->components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (group && group->isActiveAndEnabled() && !group->interactable) return false;
    }
  }
  return true;
}

}  // namespace pv::canvas
