// Loading scenes from scene files by name, replacing (every loaded scene goes; the persistent one
// stays) or additive, and unloading them by name. All of it happens at the end of a frame
// (FramePhase::EndOfFrame), never in the middle of one:
//   - LoadSceneAsync: the end of the current frame reads and checks the file (progress 0.9); the
//     scene then waits there until activation is allowed, and activates at the end of a later frame.
//     One asked for while scenes activate (a loading scene's initialiser) is read in the same end
//     of frame, so it can activate at the end of the frame after;
//   - LoadScene: both steps at the end of the current frame, so the scene is there from the next.
//     One asked for while scenes activate (a splash scene's initialiser opening the next scene)
//     runs in the same end of frame, so no frame shows a scene it replaces;
//   - LoadFirstScene: both steps at once, once per engine (before the first frame, so that frame
//     already shows it, or at the end of a frame that showed a picture of its own); asynchronous
//     loads its scenes ask for as they activate are read then too.
// Activating builds the scene's objects held inactive, raises sceneBuilt (the container builds the
// scene's scope and injects there), then activates them; Start follows in the next frame.
// A scene whose file names a parent scene that is still loading activates after that one.
// Depends on Content and the engine core.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/content.h"
#include "platform/engine/engine.h"
#include "platform/engine/event.h"

namespace pv::assets {

enum class LoadSceneMode { Single, Additive };

// One load or unload in progress.
class SceneOperation {
 public:
  SceneOperation(std::string sceneName, bool isUnload) : sceneName_(std::move(sceneName)), isUnload_(isUnload) {}

  const std::string& sceneName() const { return sceneName_; }
  // 0 when asked for, 0.9 once the file is read and checked (held there until activation is
  // allowed), 1 when done. Unloads go from 0 to 1.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  // The loaded scene once activated (empty before, after a failure and once it is unloaded).
  Scene* scene() const { return scene_.get(); }
  // Why it failed; empty when it did not.
  const std::string& error() const { return error_; }
  // Raised once, when done (also on failure).
  Event<SceneOperation&> completed;

 private:
  friend class SceneLoading;
  std::string sceneName_;
  bool isUnload_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  bool allowActivation_ = true;
  bool immediate_ = false;  // both steps in one end of frame
  float progress_ = 0;
  bool done_ = false;
  std::string error_;
  std::shared_ptr<const SceneAsset> asset_;
  Handle<Scene> scene_;
};

// What sceneBuilt hands on: the new scene, its file, the installers on its context object (in file
// order) and the scene whose scope is the parent of this one (null: the project's scope).
struct BuiltScene {
  Scene& scene;
  const SceneAsset& asset;
  std::vector<Handle<Component>> installers;
  Scene* parentScene = nullptr;
};

class SceneLoading : public Subsystem {
 public:
  SceneLoading(Engine& engine, Content& content);
  ~SceneLoading() override;

  std::shared_ptr<SceneOperation> LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // The program's first scene, replacing, at once: throws std::runtime_error when it cannot be
  // loaded (and whatever building its scope throws), std::logic_error once a first scene is open.
  void LoadFirstScene(std::string_view name);
  std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);

  // The objects of a loaded scene exist with their fields and references set; none is awoken yet.
  Event<BuiltScene&> sceneBuilt;

 private:
  std::shared_ptr<SceneOperation> Queue(std::string_view name, bool isUnload, LoadSceneMode mode);
  void AdvanceAll();
  void AdvanceOne(const std::shared_ptr<SceneOperation>& operation);
  // Moves one operation on by a step; true when it is finished.
  bool Advance(SceneOperation& operation);
  void ReadFile(SceneOperation& operation);
  bool WaitsForParent(const SceneOperation& operation) const;
  void Activate(SceneOperation& operation);
  void Unload(SceneOperation& operation);
  void Finish(SceneOperation& operation, std::string error = {});

  Engine& engine_;
  Content& content_;
  int hookId_;
  std::vector<std::shared_ptr<SceneOperation>> pending_;
  bool firstSceneOpened_ = false;
};

}  // namespace pv::assets
