#include "game/minigames/sorting/sorting_solver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace palvex::sorting {

namespace {

// A pallet is 3 bits per box, bottom box lowest; colours are never 0, so the length is implied.
using Code = std::uint16_t;

int Length(Code code) {
  int n = 0;
  while (n < kBoxesPerPallet && ((code >> (3 * n)) & 7)) ++n;
  return n;
}
int TopColour(Code code, int length) { return (code >> (3 * (length - 1))) & 7; }

// The bottom run (boxes of the bottom box's colour before the first change) and the boxes above it,
// all of which must move before the pallet is complete.
struct Runs {
  int colour = 0, run = 0, above = 0;
};
Runs RunsOf(Code code) {
  int length = Length(code);
  Runs r{code & 7, 0, 0};
  while (r.run < length && ((code >> (3 * r.run)) & 7) == r.colour) ++r.run;
  r.above = length - r.run;
  return r;
}

bool CodeComplete(Code code) {
  int c = code & 7;
  return c && code == Code(c | c << 3 | c << 6 | c << 9);
}

// The board up to the order of its pallets: the codes sorted, packed 5 to a word.
struct Key {
  std::uint64_t lo = 0, hi = 0;
  bool operator==(const Key&) const = default;
};
struct KeyHash {
  std::size_t operator()(const Key& k) const { return std::size_t(k.lo * 0x9E3779B97F4A7C15ull ^ (k.hi + (k.lo >> 29))); }
};

struct Board {
  std::array<Code, kMaxPallets> codes{};
  int count = 0;

  Key MakeKey() const {
    std::array<Code, kMaxPallets> sorted = codes;
    std::sort(sorted.begin(), sorted.begin() + count);
    Key key;
    for (int i = 0; i < count; ++i) (i < 5 ? key.lo : key.hi) |= std::uint64_t(sorted[i]) << (12 * (i % 5));
    return key;
  }
  static Board FromKey(const Key& key, int count) {
    Board b;
    b.count = count;
    for (int i = 0; i < count; ++i) b.codes[i] = Code(((i < 5 ? key.lo : key.hi) >> (12 * (i % 5))) & 0xFFF);
    return b;
  }
  bool Won() const {
    int complete = 0;
    for (int i = 0; i < count; ++i) complete += CodeComplete(codes[i]);
    return complete == count - 1;
  }
  // Moves still needed, at least: every box above a pallet's bottom run; and of the bottom runs of
  // one colour only as many can stay as that colour fills pallets (`groups`), the largest ones, so
  // the others move too. One pallet may end mixed and keep what it holds, its run included.
  int LowerBound(const std::array<int, 8>& groups) const {
    std::array<Runs, kMaxPallets> runs;
    int moves = 0;
    for (int i = 0; i < count; ++i) {
      runs[i] = RunsOf(codes[i]);
      moves += runs[i].above;
    }
    std::array<int, kMaxPallets> order;
    for (int i = 0; i < count; ++i) order[i] = i;
    std::sort(order.begin(), order.begin() + count, [&](int a, int b) { return runs[a].run > runs[b].run; });
    std::array<int, 8> kept{};
    int spareSaves = 0;
    for (int k = 0; k < count; ++k) {
      const Runs& r = runs[order[k]];
      bool stays = r.colour == 0 || kept[r.colour]++ < groups[r.colour];
      if (!stays) moves += r.run;
      spareSaves = std::max(spareSaves, r.above + r.run);
    }
    return std::max(0, moves - spareSaves);
  }
  bool CanMove(int from, int to) const {
    return from != to && codes[from] != 0 && Length(codes[to]) < kBoxesPerPallet;
  }
  Board After(int from, int to) const {
    Board b = *this;
    int fromLength = Length(codes[from]);
    int colour = TopColour(codes[from], fromLength);
    b.codes[from] = Code(codes[from] & ~(7 << (3 * (fromLength - 1))));
    b.codes[to] = Code(codes[to] | colour << (3 * Length(codes[to])));
    return b;
  }
};

Board Encode(std::span<const Stack> pallets) {
  if (int(pallets.size()) > kMaxPallets) {
    throw std::invalid_argument("sorting::Solve(): " + std::to_string(pallets.size()) + " pallets, at most " +
                                std::to_string(kMaxPallets) + " are supported");
  }
  Board board;
  board.count = int(pallets.size());
  for (int i = 0; i < board.count; ++i) {
    const Stack& stack = pallets[i];
    if (int(stack.size()) > kBoxesPerPallet) throw std::invalid_argument("sorting::Solve(): a pallet holds more than four boxes");
    for (int j = 0; j < int(stack.size()); ++j) {
      int colour = int(stack[j]);
      if (colour < 1 || colour > 7) throw std::invalid_argument("sorting::Solve(): a pallet holds a box without a colour");
      board.codes[i] |= Code(colour << (3 * j));
    }
  }
  return board;
}

// The moves, in pallet indices of `start`, that lead through the boards of `keys` in order.
std::vector<Move> MovesAlong(Board start, const std::vector<Key>& keys) {
  std::vector<Move> moves;
  for (const Key& next : keys) {
    for (int from = 0; from < start.count; ++from) {
      for (int to = 0; to < start.count; ++to) {
        if (!start.CanMove(from, to) || start.After(from, to).MakeKey() != next) continue;
        moves.push_back({from, to});
        start = start.After(from, to);
        goto found;
      }
    }
    throw std::logic_error("sorting::Solve(): lost the path of the solution");
  found:;
  }
  return moves;
}

}  // namespace

Solution Solve(std::span<const Stack> pallets, const SolveOptions& options) {
  const Board start = Encode(pallets);
  Solution solution;
  const int n = start.count;

  // A board that starts won is won again after one move, or after a box goes out and back.
  if (!options.movesMade && start.Won()) {
    std::vector<Move> legal;
    for (int from = 0; from < n; ++from) {
      for (int to = 0; to < n; ++to) {
        if (!start.CanMove(from, to)) continue;
        if (start.After(from, to).Won()) {
          solution = {Solution::Outcome::Won, 1, {{from, to}}, 1};
          return solution;
        }
        legal.push_back({from, to});
      }
    }
    if (!legal.empty()) return {Solution::Outcome::Won, 2, {legal[0], {legal[0].to, legal[0].from}}, 1};
    return solution;
  }

  std::array<int, 8> groups{};  // pallets each colour can fill
  for (const Stack& stack : pallets) {
    for (BoxType type : stack) ++groups[int(type)];
  }
  for (int& g : groups) g /= kBoxesPerPallet;

  struct Node {
    int cost;
    Key parent;
  };
  std::unordered_map<Key, Node, KeyHash> seen;
  seen.reserve(1 << 16);
  std::vector<std::vector<Key>> buckets;  // by cost + lower bound
  auto push = [&](const Board& board, int cost, const Key& key, const Key& parent) {
    auto [it, inserted] = seen.try_emplace(key, Node{cost, parent});
    if (!inserted) {
      if (it->second.cost <= cost) return;
      it->second = {cost, parent};
    }
    size_t f = size_t(cost + board.LowerBound(groups));
    if (buckets.size() <= f) buckets.resize(f + 1);
    buckets[f].push_back(key);
  };
  const Key startKey = start.MakeKey();
  push(start, 0, startKey, startKey);

  for (size_t f = 0; f < buckets.size(); ++f) {
    while (!buckets[f].empty()) {
      Key key = buckets[f].back();
      buckets[f].pop_back();
      Board board = Board::FromKey(key, n);
      int cost = seen.at(key).cost;
      if (size_t(cost + board.LowerBound(groups)) != f) continue;  // reached again more cheaply since
      if (board.Won() && (cost > 0 || options.movesMade)) {
        std::vector<Key> keys;
        for (Key k = key; !(k == startKey); k = seen.at(k).parent) keys.push_back(k);
        std::reverse(keys.begin(), keys.end());
        solution.outcome = Solution::Outcome::Won;
        solution.moves = cost;
        solution.path = MovesAlong(start, keys);
        solution.boardsSeen = seen.size();
        return solution;
      }
      if (seen.size() > options.maxBoards) {
        solution.outcome = Solution::Outcome::TooLarge;
        solution.boardsSeen = seen.size();
        return solution;
      }
      for (int from = 0; from < n; ++from) {
        for (int to = 0; to < n; ++to) {
          if (!board.CanMove(from, to)) continue;
          Board next = board.After(from, to);
          push(next, cost + 1, next.MakeKey(), key);
        }
      }
    }
  }
  solution.boardsSeen = seen.size();
  return solution;
}

}  // namespace palvex::sorting
