#include "loading_stage.h"

#include <filesystem>

#include "platform/assets/container_content.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"

namespace palvex::testing {

namespace fs = std::filesystem;

void SkipTutorial(FakeMiniGameStorage& storage) {
  storage.completed = {LoadingForkliftMiniGame::tutor1Name, LoadingForkliftMiniGame::tutor2Name, LoadingForkliftMiniGame::tutor3Name};
}

LoadingStage::LoadingStage() {
  for (const char* part : {"project.json", "templates/loading_forklift", "settings/loading_forklift"}) {
    fs::create_directories((assets.path() / part).parent_path());
    fs::copy(fs::path("assets") / part, assets.path() / part, fs::copy_options::recursive);
  }
  content_ = &engine->AddSubsystem(std::make_unique<pv::assets::Content>(engine.engine(), assets.path()));
  engine->AddSubsystem<pv::di::ContentSource>(std::make_unique<pv::assets::ContainerContent>(*content_));
  scope_.Build();
}

LoadingStage::~LoadingStage() {
  if (root_) engine->DestroyImmediate(*root_);
  scope_.End();
}

LoadingForkliftMiniGame& LoadingStage::Start() {
  pv::SceneObject& root = scope_.InstantiateTemplate("templates/loading_forklift/LoadingForkliftMiniGame.json");
  root_ = root.handle();
  game_ = root.GetComponent<LoadingForkliftMiniGame>();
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

void LoadingStage::EndScopeThenDestroy() {
  scope_.End();
  engine->DestroyImmediate(*root_);
}

void LoadingStage::Press(pv::Vec2 at) {
  finger_ = at;
  engine->input().FeedMouseButton(true, at);
  engine.Frames(1);
}

void LoadingStage::Release() {
  engine->input().FeedMouseButton(false, finger_);
  engine.Frames(1);
}

bool LoadingStage::DragUntil(pv::Vec2 step, const std::function<bool()>& done, double seconds) {
  Press({270, 520});
  for (int frame = 0; frame < int(seconds * 60); ++frame) {
    if (done()) return true;
    finger_ += step;
    engine->input().FeedMouseMove(finger_);
    engine.Frames(1);
  }
  return done();
}

pv::Vec2 LoadingStage::ButtonPoint() {
  pv::render::Camera* camera = root_->transform().Find("Camera")->sceneObject().GetComponent<pv::render::Camera>();
  pv::Vec3 screen = camera->WorldToScreenPoint(button().transform().position());
  return {screen.x, screen.y};
}

void LoadingStage::TapButton() {
  Press(ButtonPoint());
  engine.Seconds(0.1);
  Release();
}

float LoadingStage::ForkHeight() { return forklift().fork->transform().position().y; }

void LoadingStage::DriveToShelf() {
  // In the zone and past the shelf's middle, which the track's left end (x -2) reaches.
  bool there = DragUntil({-8, 0}, [&] { return forklift().IsInRange() && forklift().transform().position().x < -1.3f; });
  Release();
  engine.Seconds(0.2);  // the lever's return
  if (!there) throw std::logic_error("LoadingStage::DriveToShelf(): the forklift never reached the shelf");
}

void LoadingStage::RaiseForkUntil(const std::function<bool()>& high) {
  bool raised = DragUntil({0, 8}, high);
  Release();
  engine.Seconds(0.2);
  if (!raised) throw std::logic_error("LoadingStage::RaiseForkUntil(): the fork never got there");
}

LoadingForklift& LoadingStage::forklift() { return *root_->GetComponentInChildren<LoadingForklift>(); }
SteeringWheel& LoadingStage::wheel() { return *root_->GetComponentInChildren<SteeringWheel>(); }
PanelButton& LoadingStage::button() { return *root_->GetComponentInChildren<PanelButton>(); }
StorageRack& LoadingStage::rack() { return *root_->GetComponentInChildren<StorageRack>(); }
LoadingForkliftCargo& LoadingStage::cargo() { return *root_->GetComponentInChildren<LoadingForkliftCargo>(); }

bool LoadingStage::Shown(const char* hint) {
  pv::Transform* found = root_->transform().Find(std::string("Camera/") + hint);
  return found && found->sceneObject().activeSelf();
}

}  // namespace palvex::testing
