#include "common_modules/quests/quest_ui.h"

#include <algorithm>

#include "platform/engine/format.h"

namespace palvex::quest_ui {

void SetShown(const pv::Handle<pv::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

std::string CountLabel(int value, int target) { return pv::Format("{0}/{1}", std::clamp(value, 0, std::max(0, target)), target); }

float Share(int value, int target) { return target > 0 ? float(value) / float(target) : 0.0f; }

}  // namespace palvex::quest_ui
