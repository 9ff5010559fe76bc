// What the content checks and the solver tool read from a sorting level: its pallets' startup
// stacks and ids, its hints, and what the rules say about them. CheckLevels lists the problems of
// a level list: a level without SortingLevel or without pallets, duplicate pallet or hint ids, a
// pallet without a collider or with a box collider short of its stack and lifted box, a colour without a box template, a level the solver cannot win (in the
// thorough pass only) and, for a first level with hints, guided taps (pallets 2→3, then 2→1) that
// are not legal moves or that win or lose the level.
// The checks register with the content validator in sorting_checks.cpp: an empty list is reported
// for the settings asset, its levels through the installer that pairs them with box templates
// (the game plays levels through it).
// Depends on platform/assets (validator), the sorting pieces and the solver.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/minigames/sorting/box_container.h"
#include "game/minigames/sorting/sorting_level.h"
#include "game/minigames/sorting/sorting_settings.h"
#include "game/minigames/sorting/sorting_solver.h"
#include "platform/assets/validator.h"

namespace palvex::sorting {

// A built level template.
struct LevelLayout {
  SortingLevel* level = nullptr;  // nullptr when the root has none
  std::vector<PalletView*> pallets;
  std::vector<SortingTutorial*> hints;

  static LevelLayout Of(pv::SceneObject& root);
  std::vector<Stack> Stacks() const;
  int ColourCount() const;
  // The index of the pallet with that id, or -1.
  int IndexOf(int palletId) const;
};

// The guided taps of the tutorial as moves: pallet 2 to 3, then 2 to 1.
std::optional<std::vector<Move>> TutorialMoves(const LevelLayout& layout);

// Problems of every level of the list and, with `boxes`, a colour of a level's pallets that has no
// template in them; each level is built once for all of it.
void CheckLevels(const SortingMiniGameSettings& settings, const BoxContainer* boxes, pv::assets::CheckContext& context);

}  // namespace palvex::sorting
