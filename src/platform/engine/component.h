// Behaviour attached to a scene object. The engine calls, in this order over a component's life:
// Awake (once, when its object is first active), OnEnable, Start (once, before its first Update),
// Update / FixedUpdate / LateUpdate while active and enabled, OnDisable, OnDestroy (only if awoken).
#pragma once

#include "platform/engine/handle.h"

namespace pv {

class SceneObject;
class Transform;
class Engine;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool destroyed() const { return !lifetime_.alive(); }
  const Lifetime& lifetime() const { return lifetime_; }

  Handle<Component> handle() { return {this, lifetime_}; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Application focus and pause changes, sent to every active and enabled component.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class SceneObject;
  friend class Engine;
  void Activate();    // object became active in hierarchy, or component got enabled
  void Deactivate();  // the reverse

  SceneObject* owner_ = nullptr;
  Lifetime lifetime_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;  // OnEnable called, OnDisable not yet
  int updateSlot_ = -1;   // index in the engine's update list, -1 when not listed
};

// Handle to a component of a known type.
template <typename T>
Handle<T> HandleOf(T& component) {
  return {&component, component.lifetime()};
}

}  // namespace pv
