// The loaded scenes, the active one (where new objects go) and the persistent scene that holds
// objects marked to survive scene loads. Loading scenes from content files sits on top of this
// (platform/assets); here scenes are only created and removed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/scene.h"

namespace pv {

class Engine;
class SceneObject;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}
  ~SceneManager();

  Scene& CreateScene(std::string name);
  // Destroys the scene and its objects at once. The persistent scene cannot be unloaded.
  void UnloadScene(Scene& scene);
  // Loaded scenes in order of loading (the persistent scene is not among them).
  std::vector<Scene*> loadedScenes() const;
  Scene* FindScene(std::string_view name) const;

  // Where objects go that are created without a scene; the first loaded scene unless set.
  Scene& activeScene();
  void SetActiveScene(Scene& scene) { active_ = &scene; }

  // Moves a root object (or the root of its hierarchy) into the persistent scene.
  void MarkPersistent(SceneObject& object);
  Scene& persistentScene();

  Event<Scene&> sceneLoaded;
  Event<Scene&> sceneUnloading;

  // Destroys every scene, the persistent one last (engine shutdown).
  void DestroyAll();

 private:
  Engine& engine_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
};

}  // namespace pv
