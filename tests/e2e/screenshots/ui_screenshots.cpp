// ui_screenshots: the real game in a window, brought to each of its screens and windows in turn,
// with a PNG of each written to a folder, to be looked at by eye, and each mini-game's first level
// with each of its captions. Not a test: it checks nothing.
// Run under a virtual display, from any folder, with the window's size in points (540 x 960 unless
// given):
//   xvfb-run -a -s "-screen 0 1080x2400x24" build/<preset>/tests/e2e/ui_screenshots OUT_DIR [WxH]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "e2e/support/game_harness.h"
#include "game/levels/level_controller.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/text_label.h"
#include "ui/results/secondary_windows.h"
#include "ui/windows/windows_controller.h"

namespace {

using palvex::testing::GameHarness;
using palvex::testing::HarnessOptions;

std::filesystem::path out;
pv::render::WindowDesc window;

void Shot(GameHarness& game, const std::string& name) {
  game.Screenshot(out / (name + ".png"));
  std::printf("ui_screenshots: %s\n", (out / (name + ".png")).c_str());
}

void Until(GameHarness& game, const std::string& what, const std::function<bool()>& condition, double seconds = 15) {
  if (!game.RunUntil(condition, seconds)) throw std::runtime_error("ui_screenshots: never reached " + what);
}

HarnessOptions Windowed() {
  HarnessOptions options;
  options.window = window;
  return options;
}

// Boots a fresh game and waits until the main screen has gone, so the game screen and HUD are up.
void Playing(GameHarness& game) {
  if (!game.Boot()) throw std::runtime_error("ui_screenshots: the game did not boot");
  Until(game, "the game screen", [&] { return !game.IsShown("MainScreen") && game.IsShown("GameScreen"); });
}

// A secondary window, opened over the level as a modal window, after its show has played.
void Secondary(std::type_index window, const std::string& view, const std::string& name) {
  GameHarness game(Windowed());
  Playing(game);
  game.Resolve<palvex::WindowsController>("Ui").ShowModalWindow(window);
  Until(game, view, [&] { return game.IsShown(view); });
  game.Seconds(0.6);
  Shot(game, name);
}

// The caption a label belongs to: the object right below the label's canvas that holds it, or the
// canvas's own object's parent when the label sits on the canvas itself.
pv::SceneObject& CaptionOf(pv::canvas::TextLabel& label) {
  pv::Transform* below = &label.transform();
  while (below->parent() && !below->parent()->sceneObject().GetComponent<pv::canvas::Canvas>()) below = below->parent();
  pv::Transform* canvas = below->parent();
  if (canvas && below == &label.transform() && canvas->parent()) return canvas->parent()->sceneObject();
  return below->sceneObject();
}

// Each mini-game's first level, then each of its captions alone (the others hidden), so every
// hint text can be looked at on this screen.
void Captions(const std::string& miniGame, const std::string& name) {
  HarnessOptions options = Windowed();
  options.fakeLevels = false;
  options.miniGame = miniGame;
  GameHarness game(options);
  Playing(game);
  game.Seconds(0.5);
  auto* played = dynamic_cast<pv::Component*>(game.Resolve<palvex::LevelController>("Game").ActiveMiniGame());
  if (!played) throw std::runtime_error("ui_screenshots: no mini-game is played");
  Shot(game, name);
  pv::SceneObject& root = played->sceneObject();
  std::vector<pv::canvas::TextLabel*> labels = root.GetComponentsInChildren<pv::canvas::TextLabel>(true);
  std::vector<pv::SceneObject*> captions;
  for (pv::canvas::TextLabel* label : labels) {
    pv::SceneObject& caption = CaptionOf(*label);
    if (std::find(captions.begin(), captions.end(), &caption) == captions.end()) captions.push_back(&caption);
  }
  // Everything between the root and each label, with its state now, to put back after.
  std::vector<std::pair<pv::SceneObject*, bool>> states;
  for (pv::canvas::TextLabel* label : labels) {
    for (pv::Transform* t = &label->transform(); t && t != &root.transform(); t = t->parent()) {
      states.emplace_back(&t->sceneObject(), t->sceneObject().activeSelf());
    }
  }
  for (pv::SceneObject* shown : captions) {
    for (pv::SceneObject* caption : captions) caption->SetActive(false);
    for (pv::canvas::TextLabel* label : shown->GetComponentsInChildren<pv::canvas::TextLabel>(true)) {
      for (pv::Transform* t = &label->transform(); t && t != &root.transform(); t = t->parent()) t->sceneObject().SetActive(true);
    }
    Shot(game, name + "_" + shown->name());
    for (auto it = states.rbegin(); it != states.rend(); ++it) it->first->SetActive(it->second);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc != 2 && argc != 3) || (argc == 3 && std::sscanf(argv[2], "%dx%d", &window.width, &window.height) != 2)) {
    std::fprintf(stderr, "usage: ui_screenshots OUT_DIR [WIDTHxHEIGHT]\n");
    return 2;
  }
  out = argv[1];
  std::filesystem::create_directories(out);
  try {
    {
      // The first level as it is built, under the HUD.
      HarnessOptions options = Windowed();
      options.fakeLevels = false;
      GameHarness game(options);
      if (!game.Boot()) throw std::runtime_error("ui_screenshots: the game did not boot");
      Shot(game, "loading");
      // The loading screen stays under the UI until its bar has filled.
      Until(game, "the game screen", [&] { return !game.IsShown("MainScreen") && !game.Find("Canvas/LoadingBar"); });
      game.Seconds(0.3);
      Shot(game, "hud");
    }
    {
      GameHarness game(Windowed());
      Playing(game);
      Until(game, "the win window", [&] { return game.IsShown("WinWindow/Panel/NextButton"); });
      game.Seconds(0.5);
      Shot(game, "win");
      // Leaving it shows the main screen over the next level, which it hides at once.
      game.Tap("WinWindow/Panel/NextButton");
      Until(game, "the main screen", [&] { return game.IsShown("MainScreen"); });
      Shot(game, "main_screen_leaving");
      game.Seconds(0.15);
      Shot(game, "main_screen_leaving_later");
    }
    {
      HarnessOptions options = Windowed();
      options.fakeWins = false;
      GameHarness game(options);
      Playing(game);
      Until(game, "the fail window", [&] { return game.IsShown("FailWindow/Panel/SecondChance"); });
      Until(game, "the no-thanks button", [&] { return game.IsShown("FailWindow/Panel/SecondChance/NoThanksButton"); });
      game.Seconds(0.5);
      Shot(game, "fail_revive");
      Until(game, "the level-failed state", [&] { return game.IsShown("FailWindow/Panel/LevelFail"); }, 30);
      game.Seconds(0.5);
      Shot(game, "fail_level_failed");
    }
    Captions("templates/sorting/SortingMiniGame.json", "sorting");
    Captions("templates/loading_forklift/LoadingForkliftMiniGame.json", "loading_forklift");
    Captions("templates/lifting_forklift/LiftingForkliftMiniGame.json", "lifting_forklift");
    Captions("templates/driver/DriverMiniGame.json", "driver");
    Secondary(typeid(palvex::RestartWindowController), "RestartWindow", "restart");
    Secondary(typeid(palvex::NoAdsWindowController), "NoAdsWindow", "no_ads");
    Secondary(typeid(palvex::VictoryWindowController), "VictoryWindow", "victory");
    Secondary(typeid(palvex::FakeWindowController), "FakeWindow", "fake_level");
    {
      HarnessOptions options = Windowed();
      std::string older = palvex::testing::kEveryAdAllowed;
      older.replace(older.find("\"0.1\""), 5, "\"9.0\"");
      options.remoteValues = older;
      GameHarness game(options);
      if (!game.Boot()) throw std::runtime_error("ui_screenshots: the game did not boot");
      Until(game, "the update window", [&] { return game.IsShown("AppUpdate"); });
      game.Seconds(0.8);
      Shot(game, "update");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
