/*
 * Carries out activation, ownership moves and teardown for a tree of objects. An object's
 * effective active state combines its own flag with its parent's state, and changes flow from
 * there to its components and then its children. Teardown ends lifetimes but frees nothing; the
 * owner releases the memory afterwards. Component callbacks can change the tree, so the walks that
 * run them use indices or copied child lists.
 */
#include "platform/engine/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace pv {

SceneObject::SceneObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene), transform_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::parent() const {
  Transform* p = transform_.parent();
  return p ? &p->sceneObject() : nullptr;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  if (!lifetime_.alive()) throw std::logic_error("SceneObject::AddComponent(): the object '" + name_ + "' is destroyed");
  component->owner_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  // The component is already owned and listed here, so its callbacks can find it through
  // GetComponent. On an inactive object activation waits for RefreshActiveInHierarchy.
  if (activeInHierarchy_) ref.Activate();
  return ref;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
  SceneObject* p = parent();
  bool now = activeSelf_ && (!p || p->activeInHierarchy_) && lifetime_.alive();
  // Children depend on this object only through this flag, so an unchanged value ends the walk.
  // Turning on a child of an inactive parent stops here: true && false is still false.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!now) scene_->engine().objectDeactivated.Raise(*this);
  // Index loops: callbacks may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed()) continue;
    if (now) {
      c.Activate();
    } else {
      c.Deactivate();
    }
    if (activeInHierarchy_ != now) return;  // a callback flipped us again; that call finished the job
  }
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->sceneObject().RefreshActiveInHierarchy();
}

// The caller must keep the result, since it is the sole owner and dropping it deletes this object.
// The result is null when there is neither parent nor scene. scene_ keeps its old value until
// SetScene.
std::unique_ptr<SceneObject> SceneObject::Detach() {
  std::unique_ptr<SceneObject> self;
  auto take = [&](std::vector<std::unique_ptr<SceneObject>>& owned, std::vector<Transform*>& order) {
    order.erase(std::find(order.begin(), order.end(), &transform_));
    auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == this; });
    self = std::move(*it);
    owned.erase(it);
  };
  if (SceneObject* oldParent = parent()) {
    take(oldParent->ownedChildren_, oldParent->transform_.children_);
  } else if (scene_) {
    take(scene_->ownedRoots_, scene_->rootTransforms_);
  }
  transform_.parent_ = nullptr;
  return self;
}

// The object becomes the last sibling in its new place. `newScene` counts only when `newParent` is
// null.
void SceneObject::MoveUnder(SceneObject* newParent, Scene* newScene) {
  std::unique_ptr<SceneObject> self = Detach();
  if (!self) throw std::logic_error("SceneObject::MoveUnder(): '" + name_ + "' has no owner");

  if (newParent) {
    newParent->ownedChildren_.push_back(std::move(self));
    newParent->transform_.children_.push_back(&transform_);
    transform_.parent_ = &newParent->transform_;
  } else {
    newScene->ownedRoots_.push_back(std::move(self));
    newScene->rootTransforms_.push_back(&transform_);
    transform_.parent_ = nullptr;
  }
  SetScene(newParent ? newParent->scene_ : newScene);
  // Runs after linking because it reads the new parent's state: an active object moved under an
  // inactive parent gets disabled here.
  RefreshActiveInHierarchy();
}

void SceneObject::SetScene(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_.children()) child->sceneObject().SetScene(scene);
}

// OnDisable runs down the whole subtree before any OnDestroy: a component that unsubscribes in
// OnDisable may still need what an ancestor's OnDestroy ends (the scope a template instance's root
// holds, and the services in it).
void SceneObject::TearDown() {
  DisableSubtree();
  DestroySubtree();
}

void SceneObject::DisableSubtree() {
  // Skips a subtree that was already torn down, so its callbacks do not run twice.
  if (!lifetime_.alive()) return;
  if (activeInHierarchy_) {
    scene_->engine().objectDeactivated.Raise(*this);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->Deactivate();
  }
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->sceneObject().DisableSubtree();
}

void SceneObject::DestroySubtree() {
  if (!lifetime_.alive()) return;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed()) continue;
    // A component that was never awoken gets no OnDestroy. Its lifetime ends after the call, so it
    // still counts as alive inside its own OnDestroy.
    if (c.awoken_) c.OnDestroy();
    c.lifetime_.End();
  }
  activeInHierarchy_ = false;
  // From here Attach throws and the object can no longer become active. Parents end before their
  // children.
  lifetime_.End();
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->sceneObject().DestroySubtree();
}

}  // namespace pv
