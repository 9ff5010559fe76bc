#include "platform/assets/scene_loading.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace pv::assets {

namespace {
// Progress of a load that has its asset but is not activated yet; Finish sets it to 1.
constexpr float kLoadedProgress = 0.9f;
// Replacing loads that follow one another within one end of frame: enough for a chain of opening
// scenes, and a bound for two scenes that would open each other for ever.
constexpr int kMaxChainedLoads = 8;
}  // namespace

SceneLoading::SceneLoading(Engine& engine, Content& content)
    : engine_(engine), content_(content), hookId_(engine.AddHook(FramePhase::EndOfFrame, [this] { AdvanceAll(); })) {}

// The hook captures this, so it must not outlive the object. The engine has to exist until then.
SceneLoading::~SceneLoading() { engine_.RemoveHook(hookId_); }

std::shared_ptr<SceneOperation> SceneLoading::LoadScene(std::string_view name, LoadSceneMode mode) {
  auto operation = Queue(name, false, mode);
  // Nothing is loaded yet on return; the flag only lets AdvanceOne take both steps in the same
  // pass.
  operation->immediate_ = true;
  return operation;
}

void SceneLoading::LoadFirstScene(std::string_view name) {
  if (firstSceneOpened_) throw std::logic_error("SceneLoading::LoadFirstScene(): the first scene is open already");
  auto operation = LoadScene(name);
  AdvanceAll();
  if (!operation->error().empty()) throw std::runtime_error(operation->error());
  firstSceneOpened_ = true;
}

std::shared_ptr<SceneOperation> SceneLoading::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  return Queue(name, false, mode);
}

std::shared_ptr<SceneOperation> SceneLoading::UnloadSceneAsync(std::string_view name) {
  return Queue(name, true, LoadSceneMode::Additive);
}

std::shared_ptr<SceneOperation> SceneLoading::Queue(std::string_view name, bool isUnload, LoadSceneMode mode) {
  auto operation = std::make_shared<SceneOperation>(std::string(name), isUnload);
  operation->mode_ = mode;
  pending_.push_back(operation);
  return operation;
}

void SceneLoading::AdvanceAll() {
  // Loads queued while these advance (by a scene's first initialisers, say) read their files in this
  // pass too, and those of LoadScene (both steps at once) also activate in it; activating an
  // asynchronous one and unloading wait for the next frame. So the scenes a loading screen asks for
  // as it opens are read before its first frame ends, and activate at the end of that frame.
  std::vector<std::shared_ptr<SceneOperation>> batch = pending_;
  for (int round = 0; !batch.empty(); ++round) {
    for (const auto& operation : batch) AdvanceOne(operation);
    if (round == kMaxChainedLoads) break;
    batch.clear();
    for (const auto& operation : pending_) {
      if (!operation->isUnload_ && !operation->asset_) batch.push_back(operation);
    }
  }
}

void SceneLoading::AdvanceOne(const std::shared_ptr<SceneOperation>& operation) {
  bool wasLoaded = operation->asset_ != nullptr;
  bool finished = false;
  try {
    finished = Advance(*operation);
    // The second step follows only if this call did the reading. If the asset was there before,
    // the call above has already tried to activate.
    if (!finished && !wasLoaded && operation->immediate_) finished = Advance(*operation);
  } catch (...) {
    // Without this, a load that threw would be tried again in the next frame. The reference points
    // into the batch, so erasing from pending_ does not invalidate it.
    std::erase(pending_, operation);
    throw;
  }
  if (finished) std::erase(pending_, operation);
}

bool SceneLoading::Advance(SceneOperation& operation) {
  if (operation.isUnload_) {
    Unload(operation);
    return true;
  }
  if (!operation.asset_) {
    ReadFile(operation);
    // True only when reading failed, as ReadFile has then finished the operation.
    return operation.done_;
  }
  if (!operation.allowActivation_ || WaitsForParent(operation)) return false;
  Activate(operation);
  return true;
}

void SceneLoading::ReadFile(SceneOperation& operation) {
  try {
    const Project& project = content_.project();
    if (std::find(project.scenes.begin(), project.scenes.end(), operation.sceneName_) == project.scenes.end()) {
      return Finish(operation, "the scene '" + operation.sceneName_ + "' is not in the project's scene list");
    }
    operation.asset_ = content_.LoadScene(operation.sceneName_);
    operation.progress_ = kLoadedProgress;
  } catch (const ContentError& e) {
    Finish(operation, e.what());
  }
}

// Keeps a scene from activating before a parent queued ahead of it, since Activate looks the
// parent up by name. Because the search stops at the operation itself, two scenes naming each
// other as parent cannot block each other: the earlier one goes ahead.
bool SceneLoading::WaitsForParent(const SceneOperation& operation) const {
  const std::string& parent = operation.asset_->parentScene();
  if (parent.empty()) return false;
  for (const auto& other : pending_) {
    if (other.get() == &operation) return false;  // only loads queued earlier count
    if (!other->isUnload_ && other->sceneName_ == parent) return true;
  }
  return false;
}

void SceneLoading::Activate(SceneOperation& operation) {
  SceneManager& scenes = engine_.scenes();
  if (operation.mode_ == LoadSceneMode::Single) {
    // The old scenes go before the new one is built, so they are not restored if the build fails.
    for (Scene* loaded : scenes.loadedScenes()) scenes.UnloadScene(*loaded);
  }
  Scene& scene = scenes.CreateScene(operation.sceneName_);
  operation.scene_ = scene.handle();
  if (operation.mode_ == LoadSceneMode::Single) scenes.SetActiveScene(scene);
  const SceneAsset& asset = *operation.asset_;
  try {
    BuiltObjects built = content_.Build(asset.roots(), scene, nullptr, asset.assetPath());
    BuiltScene info{scene, asset, {}, scenes.FindScene(asset.parentScene())};
    if (asset.hasInstallers()) {
      // Installers are the components of the first root, so an asset with installers needs at
      // least one root.
      for (auto& installer : built.roots.front()->components()) info.installers.push_back(installer->handle());
    }
    // Raised while the roots are still inactive, so listeners can prepare the scene before its
    // objects wake.
    sceneBuilt.Raise(info);
    built.Activate();
  } catch (const std::exception& e) {
    // A scene that cannot be built or whose scope cannot be built does not stay half-loaded.
    if (operation.scene_) scenes.UnloadScene(scene);
    // Records the error for holders of the operation; the rethrow then also takes it to
    // AdvanceOne, which drops the operation, and on to the caller.
    Finish(operation, e.what());
    throw;
  }
  Finish(operation);
}

void SceneLoading::Unload(SceneOperation& operation) {
  Scene* scene = engine_.scenes().FindScene(operation.sceneName_);
  if (!scene) return Finish(operation, "no loaded scene is named '" + operation.sceneName_ + "'");
  engine_.scenes().UnloadScene(*scene);
  Finish(operation);
}

// An empty error means success. The result is stored before completed is raised, so listeners see
// the final state; the operation is still in pending_ at that moment.
void SceneLoading::Finish(SceneOperation& operation, std::string error) {
  operation.done_ = true;
  operation.progress_ = 1;
  operation.error_ = std::move(error);
  if (!operation.error_.empty()) {
    log::Error("SceneLoading: " + std::string(operation.isUnload_ ? "unloading" : "loading") + " the scene '" +
               operation.sceneName_ + "' failed: " + operation.error_);
  }
  operation.completed.Raise(operation);
}

}  // namespace pv::assets
