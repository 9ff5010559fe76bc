/*
 * Turns a value and its target into the fill and label of a progress bar, and skips unset handles.
 */
#include "common_modules/quests/quest_ui.h"

#include <algorithm>

#include "platform/engine/format.h"

namespace palvex::quest_ui {

void SetShown(const pv::Handle<pv::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The inner max keeps the upper bound from falling below 0, which std::clamp forbids. For 7 of 5
// the label is "5/5", while Share gives 1.4.
std::string CountLabel(int value, int target) { return pv::Format("{0}/{1}", std::clamp(value, 0, std::max(0, target)), target); }

float Share(int value, int target) { return target > 0 ? float(value) / float(target) : 0.0f; }

void DrawProgress(const pv::Handle<MaskableProgress>& bar, const pv::Handle<MaskableProgress>& disabledBar, int value,
                  int target) {
  float share = Share(value, target);
  std::string label = CountLabel(value, target);
  if (bar) bar->Draw(share, label);
  if (disabledBar) disabledBar->Draw(share, label);
}

}  // namespace palvex::quest_ui
