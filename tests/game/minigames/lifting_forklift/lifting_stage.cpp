#include "lifting_stage.h"

#include <stdexcept>

#include "platform/assets/container_content.h"
#include "platform/assets/content.h"
#include "platform/canvas/canvas_content.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"

namespace palvex::testing {

LiftingStage::LiftingStage() {
  auto& content = engine->AddSubsystem(std::make_unique<pv::assets::Content>(engine.engine(), "assets"));
  pv::canvas::UseContent(engine.engine(), content);
  engine->AddSubsystem<pv::di::ContentSource>(std::make_unique<pv::assets::ContainerContent>(content));
  scope_.Build();
}

LiftingStage::~LiftingStage() {
  if (root_) engine->DestroyImmediate(*root_);
  scope_.End();
}

LiftingForkliftMiniGame& LiftingStage::Start(int subLevel, bool tutorial) {
  storage.subLevel = subLevel;
  if (!tutorial) storage.completed.insert(LiftingForkliftMiniGame::kTutorialName);
  pv::SceneObject& root = scope_.InstantiateTemplate("templates/lifting_forklift/LiftingForkliftMiniGame.json");
  root_ = root.handle();
  game_ = root.GetComponent<LiftingForkliftMiniGame>();
  forklift_ = root.GetComponentInChildren<LiftingForklift>(true);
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

void LiftingStage::EndScopeThenDestroy() {
  scope_.End();
  engine->DestroyImmediate(*root_);
}

PanelButton& LiftingStage::button() const { return *root_->GetComponentInChildren<PanelButton>(true); }

void LiftingStage::PointerAtButton(bool pressed) {
  pv::render::Camera* camera = root_->GetComponentInChildren<pv::render::Camera>(true);
  pv::Vec3 screen = camera->WorldToScreenPoint(button().transform().position());
  engine->input().FeedMouseButton(pressed, {screen.x, screen.y});
  engine.Frames(1);
}

void LiftingStage::Press() { PointerAtButton(true); }
void LiftingStage::Release() { PointerAtButton(false); }

bool LiftingStage::WaitForButton() {
  for (int frame = 0; frame < 600; ++frame, engine.Frames(1)) {
    if (button().IsEnabled()) return true;
  }
  return false;
}

LiftingResult LiftingStage::MarkerResult() const { return forklift_->currentCargo()->PredicateNextBehaviour(marker().Height()); }

void LiftingStage::LiftWith(LiftingResult wanted) {
  Press();
  for (int frame = 0; frame < 600; ++frame) {
    float before = marker().Height();
    engine.Frames(1);
    float step = marker().Height() - before;
    if (MarkerResult() == wanted &&
        forklift_->currentCargo()->PredicateNextBehaviour(marker().Height() + step) == wanted) {
      break;
    }
  }
  Release();
}

bool LiftingStage::WaitForResult() {
  int before = results;
  for (int frame = 0; frame < 600; ++frame, engine.Frames(1)) {
    if (results > before) return true;
  }
  return false;
}

bool LiftingStage::Showing(const char* hint) const {
  const pv::Handle<pv::SceneObject>& object = std::string(hint) == "hold" ? game_->firstTutorial : game_->secondTutorial;
  return object->activeSelf();
}

int LiftingStage::markedSteps() const {
  int marked = 0;
  for (const auto& dot : game_->stepsCounter->checkers()) marked += dot->isChecked();
  return marked;
}

}  // namespace palvex::testing
