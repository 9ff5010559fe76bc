/*
 * Keeps the loaded scenes in an owning list, with the persistent scene held apart so that name
 * lookup and the loaded list pass over it. The active scene is a plain pointer, which unloading
 * must redirect before the scene is freed.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/scene_object.h"

namespace pv {

SceneManager::~SceneManager() { DestroyAll(); }

Scene& SceneManager::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), engine_));
  Scene& scene = *scenes_.back();
  // Set before the event, so a listener that asks for the active scene gets this one and does not
  // create another.
  if (!active_) active_ = &scene;
  sceneLoaded.Raise(scene);
  return scene;
}

void SceneManager::UnloadScene(Scene& scene) {
  if (&scene == persistent_.get()) throw std::logic_error("SceneManager::UnloadScene(): the persistent scene stays");
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
  if (it == scenes_.end()) return;
  // Listeners run while the scene is whole and still listed. It then leaves the list before its
  // objects are destroyed, so OnDestroy code no longer finds it by name.
  sceneUnloading.Raise(scene);
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
  owned.reset();
}

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

Scene* SceneManager::FindScene(std::string_view name) const {
  for (auto& s : scenes_) {
    if (s->name() == name) return s.get();
  }
  return nullptr;
}

Scene& SceneManager::activeScene() {
  if (!active_) active_ = &CreateScene("Untitled");
  return *active_;
}

Scene& SceneManager::persistentScene() {
  if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", engine_);
  return *persistent_;
}

void SceneManager::MarkPersistent(SceneObject& object) {
  // Only a root can change scene by itself, so marking a child moves its entire hierarchy.
  Transform& root = object.transform().root();
  Scene& target = persistentScene();
  if (root.sceneObject().scene() == &target) return;
  root.sceneObject().MoveUnder(nullptr, &target);
}

void SceneManager::DestroyAll() {
  while (!scenes_.empty()) UnloadScene(*scenes_.back());
  persistent_.reset();
  // Still needed after the loop: if the persistent scene had been made active, unloading the
  // others leaves the pointer on it.
  active_ = nullptr;
}

}  // namespace pv
