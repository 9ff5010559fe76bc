// Small helpers the quest screens share. Depends on maskable_progress.h and the engine core.
#pragma once

#include <string>

#include "common_modules/quests/maskable_progress.h"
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
// Draws the share reached and the count on both progress bars of a row, the one shown while it is
// open and the disabled one; an unset bar is left alone.
void DrawProgress(const pv::Handle<MaskableProgress>& bar, const pv::Handle<MaskableProgress>& disabledBar, int value,
                  int target);

}  // namespace palvex::quest_ui
