// A small game for level tests: a headless engine with content written into a temporary assets
// folder, a project scope (signal bus with the shared signals, saves, the profile) and a game scope
// with the levels, a recording analytics and the level controller. ScriptedMiniGame is a mini-game
// the test ends by hand.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/test_engine.h"
#include "core/signals.h"
#include "game/levels/base_mini_game.h"
#include "game/levels/level_analytics.h"
#include "game/levels/level_controller.h"
#include "persistence/data_container.h"
#include "persistence/level_reward.h"
#include "persistence/palvex_user_profile_installer.h"
#include "persistence/user_profile_controller.h"
#include "platform/assets/container_content.h"
#include "platform/assets/content.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"

namespace palvex::testing {

// Records every call as one line ("start 1", "fail step reason", ...).
class RecordingAnalytics : public ILevelAnalytics {
 public:
  std::vector<std::string> calls;
  void TrackLevelStart(MiniGameType type) override { calls.push_back("start " + std::to_string(int(type))); }
  void TrackLevelRestart() override { calls.push_back("restart"); }
  void TrackLevelComplete() override { calls.push_back("complete"); }
  void TrackLevelRevive() override { calls.push_back("revive"); }
  void TrackLevelFail(const std::string& step, const std::string& reason) override { calls.push_back("fail " + step + " " + reason); }
  void TrackStepFail(const std::string& step, int n) override { calls.push_back("step fail " + step + " " + std::to_string(n)); }
  void TrackStepComplete(const std::string& step, int n) override { calls.push_back("step " + step + " " + std::to_string(n)); }
};

// Ends when the test says so.
class ScriptedMiniGame : public BaseMiniGame {
 public:
  int starts = 0;
  int continues = 0;
  std::vector<pv::Vec2> downs, ups;
  IMiniGameStorage* storage() const { return Storage; }
  int level() const { return Level; }

  void Finish(bool win) {
    MiniGameResult result;
    result.ResultWindow = ResultWindowName(win);
    result.Win = win;
    if (!win) {
      result.StepName = "stack";
      result.StepNumber = 2;
      result.FailReason = "time_out";
    }
    ReportResult(result);
  }
  void CompleteStep(const std::string& name, int number) { OnStepCompleteAction(name, number); }

 protected:
  using BaseMiniGame::StartGame;
  void StartGame() override { ++starts; }
  void ContinueGame() override { ++continues; }
  void PointerUp(pv::Vec2 p) override { ups.push_back(p); }
  void PointerDown(pv::Vec2 p) override { downs.push_back(p); }
  MiniGameType GameType() const override { return MiniGameType::Sorting; }
};

class LevelStage {
 public:
  // Content in a scratch folder: slots 1 to 4 play templates/Scripted.json unless a test writes
  // other level files first.
  explicit LevelStage(bool revivable = false);
  // Content from `assetsRoot` (settings/LevelsContainer.json gives the slots); empty: the scratch folder.
  explicit LevelStage(const std::filesystem::path& assetsRoot);
  ~LevelStage();

  void Write(const std::string& path, const std::string& text);
  // Every slot plays the template at `templatePath`, whatever the levels file says. Before Build.
  void PlayInEverySlot(const std::string& templatePath);
  // Builds both scopes; the level number starts at `level`.
  void Build(int level = 1);

  ScriptedMiniGame* active() const { return dynamic_cast<ScriptedMiniGame*>(controller().ActiveMiniGame()); }
  LevelController& controller() const { return game->Resolve<LevelController>(); }
  UserProfileController& profile() const { return project.Resolve<UserProfileController>(); }
  pv::di::SignalBus& bus() const { return project.Resolve<pv::di::SignalBus>(); }
  int savedLevel() const;

  pv::testing::TestEngine engine;
  pv::testing::TempDir scratch;
  std::filesystem::path assets;
  std::string levelsFile;
  std::shared_ptr<LevelsContainer> levels;  // when set, the slots in place of the levels file
  pv::assets::Content content{engine.engine(), assets};
  DataContainer saves{engine.dataDir() / "Saves"};
  LevelReward reward;
  RecordingAnalytics analytics;
  // Run in the game scope after its own bindings (the mini-games' settings installers).
  std::vector<pv::di::Installer*> gameInstallers;
  mutable pv::di::DiContainer project{"project"};
  mutable std::unique_ptr<pv::di::DiContainer> game;
};

}  // namespace palvex::testing
