// The sorting game's solver: the fewest moves that win a board under the game's rules, and one
// such sequence of moves. It searches best-first (A*) over boards taken up to the order of the
// pallets, with a lower bound that never overestimates (every box above a pallet's bottom run
// must move, and so must the bottom runs of a colour beyond the pallets that colour can fill,
// except in the one pallet that may stay mixed).
// A win counts only after a move, so a board that starts solved needs one move or two (a box out
// and back). Up to kMaxPallets pallets. Used by the content checks, a test and tools/solver.
// Depends on sorting_rules.h.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "game/minigames/sorting/sorting_rules.h"

namespace palvex::sorting {

inline constexpr int kMaxPallets = 10;

struct SolveOptions {
  bool movesMade = false;           // moves were made before this board: it may already be a win
  std::size_t maxBoards = 4'000'000;  // gives up past this many boards seen
};

struct Solution {
  enum class Outcome { Won, Unwinnable, TooLarge };
  Outcome outcome = Outcome::Unwinnable;
  int moves = 0;               // fewest moves to a win
  std::vector<Move> path;      // one shortest sequence, in pallet indices of the board given
  std::size_t boardsSeen = 0;
};

// The board's pallets are stacks bottom first, of at most four boxes, colours only (no None).
// Throws std::invalid_argument for more than kMaxPallets pallets or a malformed stack.
Solution Solve(std::span<const Stack> pallets, const SolveOptions& options = {});

}  // namespace palvex::sorting
