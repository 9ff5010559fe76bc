// The rules of the sorting game on plain data, shared by the pallets in play, the solver and the
// content checks: a pallet holds at most four boxes; it is complete when it holds four of one
// colour; a move takes the top box of a pallet that holds boxes to another pallet with room (any
// colour on any colour); the game is won, after a move, when every pallet but one is complete.
// Depends on BoxType.
#pragma once

#include <span>
#include <vector>

#include "game/minigames/sorting/box_type.h"

namespace palvex::sorting {

inline constexpr int kBoxesPerPallet = 4;

// Boxes of one pallet, bottom first.
using Stack = std::vector<BoxType>;

struct Move {
  int from = 0;  // pallet indices
  int to = 0;
  bool operator==(const Move&) const = default;
};

// Four boxes of one colour.
bool IsComplete(std::span<const BoxType> stack);
// Every pallet but one is complete.
bool IsWon(std::span<const Stack> pallets);
bool IsLegal(std::span<const Stack> pallets, Move move);
// Applies a legal move.
void Apply(std::vector<Stack>& pallets, Move move);

}  // namespace palvex::sorting
