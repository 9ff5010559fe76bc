/*
 * Collects a level's pallets and tutorial hints from the objects below the component, searching
 * afresh on each call.
 */
#include "game/minigames/sorting/sorting_level.h"

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"

namespace palvex {

std::vector<PalletView*> SortingLevel::PalletsView() const { return sceneObject().GetComponentsInChildren<PalletView>(); }

std::vector<SortingTutorial*> SortingLevel::Tutorials() const {
  std::vector<SortingTutorial*> hints;
  for (SortingTutorial* hint : sceneObject().GetComponentsInChildren<SortingTutorial>(true)) {
    const pv::SceneObject* parent = hint->sceneObject().parent();
    // The search also returns inactive objects, so hints inside a switched-off branch are dropped
    // here; a hint's own active state is not tested.
    if (hint->enabled() && (!parent || parent->activeInHierarchy())) hints.push_back(hint);
  }
  return hints;
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::SortingLevel, "SortingLevel");
PV_REGISTER_COMPONENT(palvex::SortingTutorial, "SortingTutorial");
