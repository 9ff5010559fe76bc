#include "driver_stage.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/minigames/driver/driver_mini_game_controller.h"
#include "platform/assets/container_content.h"
#include "platform/canvas/canvas_content.h"
#include "platform/engine/scene_object.h"
#include "platform/sdk/haptics/haptics.h"

namespace palvex::driver::testing {

namespace fs = std::filesystem;

void FakeStorage::SkipTutorial() {
  for (const char* id : {DriverMiniGameController::kDriveByMark, DriverMiniGameController::kForkDown, DriverMiniGameController::kForkUp,
                         DriverMiniGameController::kMoveToTruck}) {
    completed.insert(id);
  }
}

DriverStage::DriverStage() {
  for (const char* part : {"project.json", "templates/driver", "settings/driver", "sprites"}) {
    fs::create_directories((assets.path() / part).parent_path());
    fs::copy(fs::path("assets") / part, assets.path() / part, fs::copy_options::recursive);
  }
  content_ = &engine->AddSubsystem(std::make_unique<pv::assets::Content>(engine.engine(), assets.path()));
  pv::canvas::UseContent(engine.engine(), *content_);
  engine->AddSubsystem<pv::di::ContentSource>(std::make_unique<pv::assets::ContainerContent>(*content_));
  scope_.Build();
}

DriverStage::~DriverStage() {
  DestroyGame();
  scope_.End();
}

DriverMiniGame& DriverStage::Start(int subLevel) {
  DestroyGame();
  storage.subLevel = subLevel;
  pv::SceneObject& root = scope_.InstantiateTemplate("templates/driver/DriverMiniGame.json");
  root_ = root.handle();
  auto& game = *root.GetComponent<DriverMiniGame>();
  Attach(engine.engine(), game);
  game.StartGame(
      1, storage,
      [this](const MiniGameResult& r) {
        result = r;
        ++results;
      },
      [](const std::string&, int) {});
  engine.Frames(1);
  return game;
}

void DriverStage::DestroyGame() {
  Detach();
  if (root_) engine->DestroyImmediate(*root_);
}

void DriverStage::UseLayouts(const std::string& levelsJson) {
  fs::path path = assets.path() / "settings/driver/DriverMiniGameSettings.json";
  nlohmann::ordered_json file = nlohmann::ordered_json::parse(std::ifstream(path));
  file["fields"]["levels"] = nlohmann::ordered_json::parse(levelsJson);
  std::ofstream(path) << file.dump();
}

int DriverStage::vibrations() { return int(pv::sdk::Haptics::Get(engine.engine()).played().size()); }

}  // namespace palvex::driver::testing
