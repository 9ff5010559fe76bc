// The quest module's example on an engine, for scene tests and screenshots: a project-like scope
// with the save container and the profile, and the example template
// (templates/quests/QuestExample.json) instantiated with its installer building the module's scope
// below it, as a template instance's scope is built (kept here, so tests can resolve from it). The
// real content folder is used. Pointer input goes to objects by path.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/test_engine.h"
#include "persistence/base_user_profile_model.h"
#include "persistence/data_container.h"
#include "platform/assets/content.h"
#include "platform/di/container.h"
#include "platform/engine/engine.h"
#include "platform/render/window.h"
#include "platform/render/window_system.h"

namespace palvex::testing {

struct QuestStageOptions {
  std::optional<pv::render::WindowDesc> window = {};  // none: headless
  std::filesystem::path dataDirectory = {};     // empty: a fresh one
};

class QuestStage {
 public:
  explicit QuestStage(QuestStageOptions options = {});
  ~QuestStage();

  // Instantiates the example; the next frame starts its controller, which initialises the services.
  void Open();
  // Instantiates the example as the game would, through the project scope: its scope then belongs
  // to the instance (and ends first when it is torn down); Resolve() is not available.
  void OpenAsInstance();
  // Destroys the example (its scope ends) and saves every record.
  void Close();

  template <typename T>
  T& Resolve() {
    return module_->Resolve<T>();
  }
  DataContainer& saves() { return *saves_; }
  BaseUserProfileModel& profile() { return project_.Resolve<BaseUserProfileModel>(); }

  // Objects by path from the example's root ("Canvas/Example/Achievements").
  pv::SceneObject* Find(std::string_view path);
  pv::SceneObject& Get(std::string_view path);
  bool IsShown(std::string_view path);
  std::string Label(std::string_view path);
  // A press and a release over the object, a frame each.
  void Tap(std::string_view path) { Tap(Get(path)); }
  void Tap(pv::SceneObject& object);
  void Frames(int count = 1) { engine_->Run(count); }
  void Seconds(double seconds);
  void Screenshot(const std::filesystem::path& file);

  pv::Engine& engine() { return *engine_; }
  const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
  pv::SceneObject& root() { return *root_; }

 private:
  pv::testing::TempDir tempDir_;
  std::filesystem::path dataDirectory_;
  std::unique_ptr<pv::Engine> engine_;
  pv::render::WindowSystem* window_ = nullptr;
  pv::assets::Content* content_ = nullptr;
  std::unique_ptr<DataContainer> saves_;
  pv::di::DiContainer project_{"project"};
  std::unique_ptr<pv::di::DiContainer> module_;
  pv::Handle<pv::SceneObject> root_;
};

}  // namespace palvex::testing
