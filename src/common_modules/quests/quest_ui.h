// Small helpers the quest screens share. Depends on the engine core.
#pragma once

#include <string>

#include "platform/engine/handle.h"
#include "platform/engine/scene_object.h"

namespace palvex::quest_ui {

// Shows or hides the object, or the object of the component; an unset field is left alone.
void SetShown(const pv::Handle<pv::SceneObject>& object, bool shown);
template <typename C>
void SetShown(const pv::Handle<C>& component, bool shown) {
  if (component) component->sceneObject().SetActive(shown);
}
// "{value}/{target}" with the value held within [0, target]: the count a progress bar shows.
std::string CountLabel(int value, int target);
// The share of the target reached, unclamped (a bar may fill past full); 0 for a target of 0 or less.
float Share(int value, int target);

}  // namespace palvex::quest_ui
