/*
 * Judges and changes boards passed in by the caller and keeps no state. Apply tests nothing, so
 * IsLegal must have accepted the move first.
 */
#include "game/minigames/sorting/sorting_rules.h"

#include <algorithm>

namespace palvex::sorting {

bool IsComplete(std::span<const BoxType> stack) {
  if (stack.size() != kBoxesPerPallet) return false;
  // Searches for two neighbours that differ: 2, 2, 2, 3 fails on its last pair.
  return std::adjacent_find(stack.begin(), stack.end(), std::not_equal_to<>()) == stack.end();
}

bool IsWon(std::span<const Stack> pallets) {
  auto complete = std::count_if(pallets.begin(), pallets.end(), [](const Stack& s) { return IsComplete(s); });
  return complete == std::ssize(pallets) - 1;
}

bool IsLegal(std::span<const Stack> pallets, Move move) {
  int n = int(pallets.size());
  // The range tests come first because the next line indexes with both values.
  if (move.from < 0 || move.from >= n || move.to < 0 || move.to >= n || move.from == move.to) return false;
  return !pallets[move.from].empty() && int(pallets[move.to].size()) < kBoxesPerPallet;
}

void Apply(std::vector<Stack>& pallets, Move move) {
  pallets[move.to].push_back(pallets[move.from].back());
  pallets[move.from].pop_back();
}

}  // namespace palvex::sorting
