// A scene: a named set of root scene objects. Scenes are created and unloaded through SceneManager;
// destroying a scene destroys its objects at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/handle.h"

namespace pv {

class Engine;
class SceneObject;
class Transform;

class Scene {
 public:
  Scene(std::string name, Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }
  const Lifetime& lifetime() const { return lifetime_; }
  Handle<Scene> handle() { return {this, lifetime_}; }

  // Creates an active root object (or a child of `parent`, which must be in this scene).
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  std::vector<SceneObject*> GetRootObjects() const;
  int rootCount() const { return int(rootTransforms_.size()); }
  // Finds an object by a path from a root ("Canvas/Hud/Level"); nullptr if none.
  SceneObject* Find(std::string_view path) const;

 private:
  friend class SceneObject;
  friend class Transform;
  void DestroyAll();

  std::string name_;
  Engine& engine_;
  std::vector<std::unique_ptr<SceneObject>> ownedRoots_;  // order lives in rootTransforms_
  std::vector<Transform*> rootTransforms_;
  Lifetime lifetime_;
};

}  // namespace pv
