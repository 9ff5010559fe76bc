// The rules on plain boards and the solver, checked against a plain breadth-first search.
#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <random>

#include "game/minigames/sorting/sorting_solver.h"

namespace palvex::sorting {
namespace {

// "RRR,GRG,GG": pallets bottom first; an empty entry is an empty pallet.
std::vector<Stack> Board(const std::string& text) {
  std::vector<Stack> board(1);
  for (char c : text) {
    if (c == ',') {
      board.emplace_back();
    } else {
      board.back().push_back(BoxType(std::string("?RGBY").find(c)));
    }
  }
  return board;
}

TEST(SortingRules, CompleteIsFourOfOneColourAndTheGameIsWonWithAllButOneComplete) {
  struct Case {
    const char* stack;
    bool complete;
  } cases[] = {{"RRRR", true}, {"RRRG", false}, {"GRRR", false}, {"RRGR", false}, {"RRR", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(IsComplete(Board(c.stack)[0]), c.complete) << c.stack;

  EXPECT_TRUE(IsWon(Board("RRRR,GGGG,BBBB,YYYY,RG")));  // five pallets, four complete, the fifth anything
  EXPECT_TRUE(IsWon(Board("RRRR,GGGG,")));
  EXPECT_FALSE(IsWon(Board("RRRR,GGG,G")));
  EXPECT_FALSE(IsLegal(Board("RRRR,GGGG,"), {2, 0}));  // from an empty pallet
  EXPECT_FALSE(IsLegal(Board("RRRR,GGGG,"), {0, 1}));  // onto a full one
  EXPECT_FALSE(IsLegal(Board("RRRR,GGGG,"), {0, 0}));
  EXPECT_TRUE(IsLegal(Board("RRRR,GGGG,"), {0, 2}));   // any colour onto any pallet with room
}

TEST(SortingSolver, FewestMovesUnderTheGamesRules) {
  struct Case {
    const char* board;
    Solution::Outcome outcome;
    int moves;
  } cases[] = {
      {"RRR,GRG,GG", Solution::Outcome::Won, 3},
      {"RRRR,GGGG,", Solution::Outcome::Won, 2},     // starts solved: not won before a move, so out and back
      {"RRRR,GGGG,BBB,B", Solution::Outcome::Won, 1},  // starts solved, one move keeps it won
      {"RGRG,GRGR", Solution::Outcome::Unwinnable, 0},  // no move is possible
      {"RRRG,GGGR", Solution::Outcome::Unwinnable, 0},
  };
  for (const Case& c : cases) {
    Solution s = Solve(Board(c.board));
    EXPECT_EQ(s.outcome, c.outcome) << c.board;
    EXPECT_EQ(s.moves, c.moves) << c.board;
    // The path is legal and wins only at its end.
    std::vector<Stack> board = Board(c.board);
    for (size_t i = 0; i < s.path.size(); ++i) {
      ASSERT_TRUE(IsLegal(board, s.path[i])) << c.board << " move " << i;
      Apply(board, s.path[i]);
      EXPECT_EQ(IsWon(board), i + 1 == s.path.size()) << c.board << " move " << i;
    }
    EXPECT_EQ(int(s.path.size()), s.moves);
  }
  EXPECT_THROW(Solve(std::vector<Stack>(kMaxPallets + 1)), std::invalid_argument);
  EXPECT_THROW(Solve(Board("RRRRR,")), std::invalid_argument);
}

// Fewest moves by plain breadth-first search over boards as they are (no pallet order folding).
int BreadthFirst(const std::vector<Stack>& start) {
  std::map<std::vector<Stack>, int> seen{{start, 0}};
  std::queue<std::vector<Stack>> open;
  open.push(start);
  while (!open.empty()) {
    std::vector<Stack> board = open.front();
    open.pop();
    int cost = seen[board];
    for (int from = 0; from < int(board.size()); ++from) {
      for (int to = 0; to < int(board.size()); ++to) {
        if (!IsLegal(board, {from, to})) continue;
        std::vector<Stack> next = board;
        Apply(next, {from, to});
        if (IsWon(next)) return cost + 1;
        if (seen.emplace(next, cost + 1).second) open.push(next);
      }
    }
  }
  return -1;
}

TEST(SortingSolver, AgreesWithBreadthFirstSearchOnRandomBoards) {
  std::mt19937 random(7);
  const char* colourSets[] = {"RG", "RRG"};
  for (int round = 0; round < 24; ++round) {
    std::string colours = colourSets[round % 2];
    std::vector<BoxType> boxes;
    for (char c : colours) boxes.insert(boxes.end(), 4, BoxType(std::string("?RGBY").find(c)));
    std::shuffle(boxes.begin(), boxes.end(), random);
    std::vector<Stack> board(colours.size() + 1);
    for (BoxType box : boxes) {
      int pallet;
      do pallet = int(random() % board.size());
      while (board[pallet].size() == 4);
      board[pallet].push_back(box);
    }
    Solution s = Solve(board);
    int reference = BreadthFirst(board);
    EXPECT_EQ(s.outcome == Solution::Outcome::Won ? s.moves : -1, reference) << "round " << round;
  }
}

}  // namespace
}  // namespace palvex::sorting
