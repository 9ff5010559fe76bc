/*
 * Plans the whole game before the first tap, on a copy of the board, then plays the plan back
 * without looking at the boxes again, so the waits alone keep the taps in step with them.
 */
#include "autoplay/sorting_pilot.h"

#include <stdexcept>

#include "game/minigames/sorting/pallet_controller.h"
#include "game/minigames/sorting/sorting_checks.h"
#include "game/minigames/sorting/sorting_level.h"
#include "game/minigames/sorting/sorting_solver.h"
#include "platform/engine/scene_object.h"

namespace palvex::autoplay {

void SortingPilot::PlayGame() {
  auto* level = root().GetComponentInChildren<SortingLevel>();
  if (!level) throw std::logic_error("SortingPilot: no level in the game");
  sorting::LevelLayout layout = sorting::LevelLayout::Of(level->sceneObject());
  std::vector<sorting::Move> moves;
  bool hinted = false;
  for (SortingTutorial* hint : layout.hints) hinted = hinted || hint->sceneObject().activeSelf();
  // With no hint active, or no guided moves to be had, the list stays empty and the solver plans
  // from the first move.
  if (hinted) moves = sorting::TutorialMoves(layout).value_or(std::vector<sorting::Move>{});
  std::vector<sorting::Stack> board;
  for (PalletView* pallet : layout.pallets) board.push_back(pallet->Controller()->Types());
  // The guided moves are played on the copy first, so the solver starts from the board they will
  // leave.
  for (const sorting::Move& m : moves) sorting::Apply(board, m);
  sorting::Solution rest = sorting::Solve(board, {.movesMade = !moves.empty()});
  moves.insert(moves.end(), rest.path.begin(), rest.path.end());

  auto tap = [&](int index) {
    React();
    Tap(ScreenPointOf(layout.pallets[index]->transform().TransformPoint({0, 0.6f, 0})));
  };
  for (const sorting::Move& m : moves) {
    // Tested between moves because Wait returns at once when time is up, while a tap would still
    // press.
    if (timeUp()) return;
    tap(m.from);
    Wait(PalletController::kMoveTime);
    tap(m.to);
    Wait(2 * PalletController::kMoveTime);  // across, then down
  }
}

}  // namespace palvex::autoplay
