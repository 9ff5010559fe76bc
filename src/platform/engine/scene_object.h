// An object in a scene: a name, an active flag, a layer, a tag, a transform, components and children.
// The scene owns its root objects; an object owns its components and children.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/transform.h"

namespace pv {

class Scene;

class SceneObject {
 public:
  SceneObject(std::string name, Scene& scene);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  SceneObject* parent() const;
  // True once Destroy() was asked for (the object goes at the end of the frame).
  bool markedForDestroy() const { return markedForDestroy_; }
  const Lifetime& lifetime() const { return lifetime_; }
  Handle<SceneObject> handle() { return {this, lifetime_}; }

  // Components. AddComponent calls Awake and OnEnable at once when the object is active.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed()) return typed;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed()) out.push_back(typed);
    }
    return out;
  }
  // Depth-first, this object first; inactive objects only when asked for.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children()) {
      if (T* found = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent()) {
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class Component;
  friend class SceneManager;

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_.children()) child->sceneObject().CollectInChildren(out, includeInactive);
  }
  Component& Attach(std::unique_ptr<Component> component);
  // Takes this object out of its parent or scene and hands over its ownership.
  std::unique_ptr<SceneObject> Detach();
  // Moves ownership under a new parent (nullptr: a root of `scene`).
  void MoveUnder(SceneObject* parent, Scene* scene);
  void SetScene(Scene* scene);
  void RefreshActiveInHierarchy();
  // Calls OnDisable down the subtree, then OnDestroy down the subtree, and ends every lifetime in it.
  void TearDown();
  void DisableSubtree();
  void DestroySubtree();

  std::string name_;
  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> ownedChildren_;  // order lives in transform_.children()
  Lifetime lifetime_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool markedForDestroy_ = false;
};

}  // namespace pv
