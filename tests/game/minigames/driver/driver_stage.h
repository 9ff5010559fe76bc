// The driver mini-game on a headless engine, for scene tests: a copy of the real driver content, the
// mini-game template instantiated through a container and started with a storage kept here, the
// player's hands on it (DriverPilot), and what the game reported.
#pragma once

#include <optional>
#include <string>

#include "common/fake_mini_game_storage.h"
#include "common/test_engine.h"
#include "driver_pilot.h"
#include "platform/assets/content.h"
#include "platform/di/container.h"

namespace palvex::driver::testing {

class FakeStorage : public palvex::testing::FakeMiniGameStorage {
 public:
  // Every tutorial done.
  void SkipTutorial();
};

class DriverStage : public DriverPilot {
 public:
  DriverStage();
  ~DriverStage();

  // Instantiates and starts a new mini-game (destroying the last one) at this sub-level.
  DriverMiniGame& Start(int subLevel = 1);
  void DestroyGame();

  // Replaces the layouts of the settings (before Start).
  void UseLayouts(const std::string& levelsJson);

  pv::assets::Content& Content() { return *content_; }
  int vibrations();

  pv::testing::TestEngine engine;
  pv::testing::TempDir assets;
  FakeStorage storage;
  std::optional<MiniGameResult> result;
  int results = 0;

 private:
  pv::assets::Content* content_ = nullptr;
  pv::di::DiContainer scope_{"Game"};
  pv::Handle<pv::SceneObject> root_;
};

}  // namespace palvex::driver::testing
