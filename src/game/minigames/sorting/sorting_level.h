// The pieces of a sorting level template: SortingLevel on its root (the level's pallets and
// tutorial hints, found among its descendants) and SortingTutorial on each hint object (a pointing
// hand, a caption), which the game shows by activating the object. Hint ids 1 to 4 are the four
// tutorial steps. Depends on the engine core, PalletView.
#pragma once

#include <vector>

#include "game/minigames/sorting/pallet_view.h"
#include "platform/engine/component.h"

namespace palvex {

class SortingTutorial : public pv::Component {
 public:
  int Id() const { return id; }

  int id = 0;

  void VisitFields(pv::assets::FieldReader& f) { f("id", id); }
};

class SortingLevel : public pv::Component {
 public:
  // The active pallet views below the root, in hierarchy order.
  std::vector<PalletView*> PalletsView() const;
  // The active tutorial hints below the root, in hierarchy order (hints may start hidden: an
  // inactive hint object whose parent is active counts).
  std::vector<SortingTutorial*> Tutorials() const;
};

}  // namespace palvex
