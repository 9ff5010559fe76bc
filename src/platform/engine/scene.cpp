/*
 * Owns the root objects in one list and keeps their visible order in another, so code that adds or
 * removes a root must update both. Children hang under their parents in the same two-list form.
 * Teardown runs callbacks over the whole scene first and frees memory afterwards.
 */
#include "platform/engine/scene.h"

#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace pv {

Scene::Scene(std::string name, Engine& engine) : name_(std::move(name)), engine_(engine) {}

Scene::~Scene() { DestroyAll(); }

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<SceneObject>(std::move(name), *this);
  SceneObject& ref = *object;
  if (parent) {
    if (parent->sceneObject().scene() != this) {
      throw std::logic_error("Scene::CreateObject(): the parent is not in the scene '" + name_ + "'");
    }
    ref.transform_.parent_ = parent;
    parent->children_.push_back(&ref.transform_);
    parent->sceneObject().ownedChildren_.push_back(std::move(object));
    // The new object has no components yet, so copying the flag is enough and no callbacks are
    // due.
    ref.activeInHierarchy_ = parent->sceneObject().activeInHierarchy();
  } else {
    rootTransforms_.push_back(&ref.transform_);
    ownedRoots_.push_back(std::move(object));
  }
  return ref;
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
  std::vector<SceneObject*> roots;
  roots.reserve(rootTransforms_.size());
  for (Transform* t : rootTransforms_) roots.push_back(&t->sceneObject());
  return roots;
}

// Root names may repeat: when the rest of the path is not found under one match, the search goes
// on. With two roots "Canvas", "Canvas/Hud" finds the Hud under the second if the first has none.
SceneObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (Transform* root : rootTransforms_) {
    if (root->sceneObject().name() != rootName) continue;
    if (slash == std::string_view::npos) return &root->sceneObject();
    if (Transform* found = root->Find(path.substr(slash + 1))) return &found->sceneObject();
  }
  return nullptr;
}

void Scene::DestroyAll() {
  // Tear everything down first so that OnDestroy calls still see a whole scene, then free.
  std::vector<Transform*> roots = rootTransforms_;
  for (Transform* root : roots) root->sceneObject().TearDown();
  rootTransforms_.clear();
  ownedRoots_.clear();
  // Ended last, so the scene still counts as alive while OnDestroy runs and the objects are freed.
  lifetime_.End();
}

}  // namespace pv
