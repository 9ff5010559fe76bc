// sorting_solver: proves every sorting level of the content winnable and prints its fewest moves.
//   sorting_solver [ASSETS_DIR]            (default: assets)
//   sorting_solver --board RRR,GRG,GG,     one board, pallets bottom first: R, G, B, Y
// For each settings file that is a SortingMiniGameSettings, each level in list order: its file,
// pallets, colours, the fewest moves (for a level with the tutorial also the fewest that follow its
// guided start) and one shortest solution as pallet ids. Exits with 1 when a level cannot be won.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include "game/minigames/sorting/sorting_checks.h"
#include "platform/engine/engine.h"

namespace {

using namespace palvex;
using namespace palvex::sorting;

std::string PathText(const std::vector<Move>& moves, const LevelLayout& layout) {
  std::string text;
  for (const Move& m : moves) {
    text += (text.empty() ? "" : " ") + std::to_string(layout.pallets[m.from]->ID()) + ">" +
            std::to_string(layout.pallets[m.to]->ID());
  }
  return text;
}

// Solves one level; false when it cannot be won.
bool Report(int number, const pv::assets::Template& level, pv::assets::CheckContext& context) {
  bool won = false;
  context.WithBuilt(level, [&](pv::SceneObject& root) {
    LevelLayout layout = LevelLayout::Of(root);
    auto started = std::chrono::steady_clock::now();
    Solution solution = Solve(layout.Stacks());
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    won = solution.outcome == Solution::Outcome::Won;
    std::cout << "level " << number << "  " << level.assetPath() << "  pallets " << layout.pallets.size() << "  colours "
              << layout.ColourCount() << "  ";
    if (won) {
      std::cout << "fewest moves " << solution.moves;
    } else {
      std::cout << (solution.outcome == Solution::Outcome::TooLarge ? "gave up" : "cannot be won");
    }
    std::cout << "  (" << solution.boardsSeen << " boards, " << ms << " ms)\n";
    if (won) std::cout << "    " << PathText(solution.path, layout) << "\n";
    if (auto guided = TutorialMoves(layout); guided && !layout.hints.empty()) {
      std::vector<Stack> board = layout.Stacks();
      for (const Move& m : *guided) Apply(board, m);
      Solution rest = Solve(board, {.movesMade = true});
      std::cout << "    with the tutorial's guided start (" << PathText(*guided, layout) << "): "
                << (rest.outcome == Solution::Outcome::Won ? std::to_string(2 + rest.moves) + " moves" : "cannot be won")
                << "\n";
    }
  });
  return won;
}

// "RRR,GRG,GG," as stacks; an empty entry is an empty pallet.
int SolveBoard(const std::string& text) {
  std::vector<Stack> board(1);
  for (char c : text) {
    if (c == ',') {
      board.emplace_back();
      continue;
    }
    auto type = c == 'R' ? BoxType::Red : c == 'G' ? BoxType::Green : c == 'B' ? BoxType::Blue : c == 'Y' ? BoxType::Yellow : BoxType::None;
    if (type == BoxType::None) {
      std::cerr << "unknown colour '" << c << "' (R, G, B, Y)\n";
      return 2;
    }
    board.back().push_back(type);
  }
  Solution solution = Solve(board);
  if (solution.outcome != Solution::Outcome::Won) {
    std::cout << (solution.outcome == Solution::Outcome::TooLarge ? "gave up" : "cannot be won") << " (" << solution.boardsSeen << " boards)\n";
    return 1;
  }
  std::cout << "fewest moves " << solution.moves << " (" << solution.boardsSeen << " boards)\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--board") return SolveBoard(argv[2]);
  std::filesystem::path root = argc > 1 ? argv[1] : "assets";
  pv::Engine engine({.headless = true, .dataDirectory = std::filesystem::temp_directory_path() / "palvex-solver"});
  pv::assets::Content content(engine, root);
  pv::assets::Problems problems;
  pv::assets::CheckContext context(content, problems);

  bool allWon = true;
  int lists = 0;
  auto started = std::chrono::steady_clock::now();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "settings")) {
    if (entry.path().extension() != ".json") continue;
    std::string file = entry.path().lexically_relative(root).generic_string();
    std::shared_ptr<SortingMiniGameSettings> settings;
    try {
      settings = std::dynamic_pointer_cast<SortingMiniGameSettings>(content.LoadSettings(file));
    } catch (const std::exception&) {
      continue;  // not a settings file, or one the validator reports
    }
    if (!settings) continue;
    ++lists;
    std::cout << file << "\n";
    for (size_t i = 0; i < settings->levels.size(); ++i) allWon = Report(int(i) + 1, *settings->levels[i].Load(), context) && allWon;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  for (const auto& p : problems) std::cerr << p.ToString() << "\n";
  std::cout << lists << " level list" << (lists == 1 ? "" : "s") << " solved in " << seconds << " s\n";
  return allWon && problems.empty() && lists > 0 ? 0 : 1;
}
