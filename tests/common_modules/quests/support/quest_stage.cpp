/*
 * Brings up an engine, its content and a project scope in the constructor, then puts the example
 * in on demand through Open() or OpenAsInstance(). After that the work goes through root_: paths
 * are searched from it, taps land on the centre of the found object's rectangle, and waiting means
 * running frames. Open() keeps the module's scope in module_, while OpenAsInstance() leaves it
 * empty, and Close() copes with both. The module's scope is a child of the project scope, so it
 * has to end first, and the destructor keeps that order.
 */
#include "common/content_folder.h"
#include "support/quest_stage.h"

#include <stdexcept>

#include "persistence/user_profile_installer.h"
#include "platform/assets/container_content.h"
#include "platform/canvas/canvas_content.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text_label.h"
#include "platform/di/binder.h"
#include "platform/di/installer.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/scheduler.h"

namespace palvex::testing {

namespace fs = std::filesystem;

QuestStage::QuestStage(QuestStageOptions options) {
  // The temporary folder is the first member, so it is destroyed last, after the engine and the
  // save container that use it.
  dataDirectory_ = options.dataDirectory.empty() ? tempDir_.path() : options.dataDirectory;
  engine_ = std::make_unique<pv::Engine>(pv::EngineConfig{.headless = !options.window, .dataDirectory = dataDirectory_});
  if (options.window) {
    std::string error;
    window_ = pv::render::WindowSystem::Install(engine(), *options.window, error);
    if (!window_) throw std::runtime_error("QuestStage: no window: " + error);
  }
  pv::tasks::Attach(engine());
  content_ = &engine().AddSubsystem(std::make_unique<pv::assets::Content>(engine(), pv::testing::ContentFolder()));
  engine().AddSubsystem<pv::di::ContentSource>(std::make_unique<pv::assets::ContainerContent>(*content_));
  pv::canvas::UseContent(engine(), *content_);

  fs::create_directories(dataDirectory_ / "Saves");
  saves_ = std::make_unique<DataContainer>(dataDirectory_ / "Saves");
  project_.SetHierarchy(engine().scenes().activeScene());
  project_.Bind<DataContainer>().FromInstance(*saves_);
  UserProfileInstaller profile;
  pv::di::Installer* installers[] = {&profile};
  project_.Build(installers);
}

QuestStage::~QuestStage() {
  Close();
  project_.End();
}

void QuestStage::Open() {
  module_ = std::make_unique<pv::di::DiContainer>("QuestExample", &project_);
  // Has to run before the objects are activated, so that the scope exists when they start. It
  // fills module_, which is therefore created before Instantiate() is called.
  auto build = [this](pv::SceneObject& root) {
    module_->SetHierarchy(root);
    std::vector<pv::di::InstallerComponent*> components = root.GetComponents<pv::di::InstallerComponent>();
    std::vector<pv::di::Installer*> installers(components.begin(), components.end());
    module_->Build(installers);
  };
  auto source = content_->LoadTemplate("templates/quests/QuestExample.json");
  root_ = content_->Instantiate(*source, {.beforeActivation = build}).handle();
  Frames();
}

void QuestStage::OpenAsInstance() {
  root_ = project_.InstantiateTemplate("templates/quests/QuestExample.json").handle();
  Frames();
}

// As a scene goes: the scope ends before the objects are destroyed.
void QuestStage::Close() {
  // module_ is null after OpenAsInstance() and after an earlier Close(). Saving comes last so that
  // changes made to the records during the teardown are written too.
  if (module_) module_->End();
  if (root_) engine().DestroyImmediate(*root_);
  module_.reset();
  saves_->Save();
}

void QuestStage::Seconds(double seconds) {
  // The small margin absorbs rounding in the summed frame times. Ten steps of 0.1 add up to
  // 0.9999999999999999, so without it a wait of 1 second would run an eleventh frame.
  double until = engine().time().time + seconds - 1e-9;
  while (engine().time().time < until) engine().RunFrame();
}

pv::SceneObject* QuestStage::Find(std::string_view path) {
  pv::Transform* found = root_ ? root_->transform().Find(path) : nullptr;
  return found ? &found->sceneObject() : nullptr;
}

pv::SceneObject& QuestStage::Get(std::string_view path) {
  pv::SceneObject* found = Find(path);
  if (!found) throw std::logic_error("QuestStage::Get(): nothing at '" + std::string(path) + "'");
  return *found;
}

bool QuestStage::IsShown(std::string_view path) {
  pv::SceneObject* found = Find(path);
  return found && found->activeInHierarchy();
}

std::string QuestStage::Label(std::string_view path) {
  auto* label = Get(path).GetComponentInChildren<pv::canvas::TextLabel>(true);
  if (!label) throw std::logic_error("QuestStage::Label(): no text label at '" + std::string(path) + "'");
  return label->text();
}

void QuestStage::Tap(pv::SceneObject& object) {
  auto* rect = object.GetComponent<pv::canvas::RectTransform>();
  if (!rect) throw std::logic_error("QuestStage::Tap(): no rect transform on '" + object.name() + "'");
  pv::Vec2 point = rect->screenRect().center();
  engine().input().FeedMouseButton(true, point);
  Frames();
  engine().input().FeedMouseButton(false, point);
  Frames();
}

void QuestStage::Screenshot(const std::filesystem::path& file) {
  if (!window_) throw std::logic_error("QuestStage::Screenshot(): the stage has no window");
  // The capture is requested for the next frame, so a frame has to run afterwards for the picture
  // to be taken.
  window_->CaptureFrame(engine().time().frameCount + 1, file);
  Frames();
}

}  // namespace palvex::testing
