/*
 * Prepares the driver scene for a test: the constructor names the content to copy and the tutorial
 * steps, UseLayouts may rewrite the copied settings, and Start launches a game and hands its
 * controls to the pilot.
 */
#include "driver_stage.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/minigames/driver/driver_mini_game_controller.h"

namespace palvex::driver::testing {

namespace fs = std::filesystem;

DriverStage::DriverStage()
    : DriverPilot(autoplay::Hands::Instant()),
      MiniGameStage({.templatePath = "templates/driver/DriverMiniGame.json",
                     .copied = {"project.json", "templates/driver", "settings/driver", "sprites"},
                     .canvas = true}) {
  storage.tutorialSteps = {DriverMiniGameController::kDriveByMark, DriverMiniGameController::kForkDown,
                           DriverMiniGameController::kForkUp, DriverMiniGameController::kMoveToTruck};
}

DriverMiniGame& DriverStage::Start(int subLevel) {
  storage.subLevel = subLevel;
  Detach();  // lets go of the last game's stick before it goes
  return Launch([this](DriverMiniGame& game) { Attach(engine.engine(), game); });
}

// Replaces just "levels" under "fields"; the other settings are written back in their old key
// order. Malformed JSON throws before the file is opened for writing, so the settings stay intact.
void DriverStage::UseLayouts(const std::string& levelsJson) {
  fs::path path = assets.path() / "settings/driver/DriverMiniGameSettings.json";
  nlohmann::ordered_json file = nlohmann::ordered_json::parse(std::ifstream(path));
  file["fields"]["levels"] = nlohmann::ordered_json::parse(levelsJson);
  std::ofstream(path) << file.dump();
}

}  // namespace palvex::driver::testing
