#include "driver_stage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/minigames/driver/driver_mini_game_controller.h"
#include "platform/assets/container_content.h"
#include "platform/canvas/canvas_content.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/input.h"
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
  game_ = root.GetComponent<DriverMiniGame>();
  game_->StartGame(
      1, storage,
      [this](const MiniGameResult& r) {
        result = r;
        ++results;
      },
      [](const std::string&, int) {});
  engine.Frames(1);
  return *game_;
}

void DriverStage::DestroyGame() {
  if (holding_) ReleaseStick();
  if (root_) engine->DestroyImmediate(*root_);
  game_ = nullptr;
}

pv::SceneObject& DriverStage::Object(const std::string& path) {
  pv::Transform* found = root_ ? root_->transform().Find(path) : nullptr;
  if (!found) throw std::logic_error("DriverStage::Object(): nothing at '" + path + "'");
  return found->sceneObject();
}

LoaderView& DriverStage::Loader() { return *Object("Loader").GetComponent<LoaderView>(); }
PanelJoystick& DriverStage::Joystick() { return *Object("Panel/Joystick").GetComponent<PanelJoystick>(); }
PanelButton& DriverStage::ForkButton() { return *Object("Panel/ForkButton").GetComponent<PanelButton>(); }

bool DriverStage::CargoOnFork() {
  pv::Transform& slot = Loader().CargoContainer();
  return slot.childCount() == 1 && slot.GetChild(0).sceneObject().GetComponent<Cargo>();
}

float DriverStage::WheelYaw() { return Loader().Wheels().front()->yaw(); }

float DriverStage::Heading() {
  pv::Vec3 f = Loader().transform().forward();
  return std::atan2(f.x, f.z) * pv::math::kRad2Deg;
}

pv::Vec2 DriverStage::LoaderXZ() {
  pv::Vec3 p = Loader().transform().position();
  return {p.x, p.z};
}

int DriverStage::vibrations() { return int(pv::sdk::Haptics::Get(engine.engine()).played().size()); }

pv::Vec2 DriverStage::Centre(const pv::Component& control) { return pv::canvas::RectOf(control.sceneObject()).screenRect().center(); }

void DriverStage::UseLayouts(const std::string& levelsJson) {
  fs::path path = assets.path() / "settings/driver/DriverMiniGameSettings.json";
  nlohmann::ordered_json file = nlohmann::ordered_json::parse(std::ifstream(path));
  file["fields"]["levels"] = nlohmann::ordered_json::parse(levelsJson);
  std::ofstream(path) << file.dump();
}

void DriverStage::DragStick(pv::Vec2 pixels) {
  pv::Vec2 centre = Centre(Joystick());
  if (!holding_) {
    engine->input().FeedMouseButton(true, centre);
    engine.Frames(1);
    holding_ = true;
  }
  engine->input().FeedMouseMove(centre + pixels);
}

void DriverStage::Stick(float x, float y) {
  float full = pv::canvas::CanvasSystem::Of(engine.engine()).screenSize().x * Joystick().SwipePercent();
  DragStick(pv::Vec2(x, y) * full);
}

bool DriverStage::RunUntil(const std::function<bool()>& done, double seconds) {
  double end = engine->time().time + seconds;
  while (!done()) {
    if (engine->time().time >= end) return false;
    engine.Frames(1);
  }
  return true;
}

bool DriverStage::PickUpCargo() {
  DriveTo({0, -8}, 0.4f, 10, 0.5f);
  return CargoOnFork();
}

bool DriverStage::CarryCargoToTruck() {
  DriveTo({2.5f, 2}, 1.0f);
  DriveTo({3, 10.3f}, 0.3f, 8, 0.4f);
  return RunUntil([this] { return !CargoOnFork(); }, 1);
}

void DriverStage::ReleaseStick() {
  if (!holding_) return;
  engine->input().FeedMouseButton(false, Centre(Joystick()));
  engine.Frames(1);
  holding_ = false;
}

void DriverStage::TapFork() {
  pv::Vec2 at = Centre(ForkButton());
  engine->input().FeedMouseButton(true, at);
  engine.Frames(1);
  engine->input().FeedMouseButton(false, at);
  engine.Frames(1);
}

void DriverStage::Drive(double seconds, float throttle) {
  Stick(0, throttle);
  engine.Seconds(seconds);
  ReleaseStick();
}

bool DriverStage::DriveTo(pv::Vec2 target, float within, double seconds, float throttle, const std::function<bool()>& stop) {
  double end = engine->time().time + seconds;
  bool arrived = false;
  float lastHeading = Heading();
  while (engine->time().time < end && results == 0 && !(stop && stop())) {
    pv::Vec2 to = target - LoaderXZ();
    float error = std::remainder(std::atan2(to.x, to.y) * pv::math::kRad2Deg - Heading(), 360.f);
    // Close, or passing by it (behind and near): circling back would only miss again.
    if (glm::length(to) < within || (glm::length(to) < 2 * within && std::abs(error) > 90)) {
      arrived = true;
      break;
    }
    // The stick to the right turns the loader to the right (clockwise seen from above).
    // Damped by the turn rate, or the loader's slow steering overshoots.
    float rate = std::remainder(Heading() - lastHeading, 360.f) / float(engine->time().deltaTime);
    lastHeading = Heading();
    Stick(std::clamp(error / 25.f - rate / 50.f, -1.f, 1.f), throttle * std::max(0.4f, std::cos(error * pv::math::kDeg2Rad)));
    engine.Frames(1);
  }
  ReleaseStick();
  return arrived;
}

}  // namespace palvex::driver::testing
