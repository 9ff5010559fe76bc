// MemoryPool<T, Params...>: keeps finished objects for reuse. It fills itself with
// `initialSize` items when made; Spawn(params...) hands out a free item (a new one when none is
// free) and calls its OnSpawned(params...) if it has one; Despawn(item) calls OnDespawned() if it
// has one and keeps the item for the next Spawn.
// Plain items are built by the scope (declared constructor, injection method) and owned by the
// pool. Component items are instances of the object template `templatePath`, made through the
// scope (so injected), owned by their scene, active while spawned and parked inactive under
// `holder` (when set) while free.
// Bound like any service, its settings given as an argument:
//   container.Bind<ItemPool>().AsSingle().WithArguments(di::PoolSettings{.initialSize = 10, ...});
// Depends on the container and the engine's scene objects.
#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/di/container.h"
#include "platform/engine/scene_object.h"

namespace pv::di {

struct PoolSettings {
  int initialSize = 0;
  std::string templatePath = {};    // component items: the template each item is an instance of
  Handle<SceneObject> holder = {};  // component items: where free items wait (default: the scope's place)
};

template <typename T, typename... Params>
class MemoryPool {
 public:
  using Inject = Ctor<DiContainer&, PoolSettings>;
  MemoryPool(DiContainer& container, PoolSettings settings) : container_(container), settings_(std::move(settings)) {
    for (int i = 0; i < settings_.initialSize; ++i) free_.push_back(New());
  }
  virtual ~MemoryPool() = default;
  MemoryPool(const MemoryPool&) = delete;
  MemoryPool& operator=(const MemoryPool&) = delete;

  T& Spawn(Params... params) {
    T* item = nullptr;
    while (!item && !free_.empty()) {
      item = Get(free_.back());  // component items destroyed from outside are dropped
      free_.pop_back();
    }
    if (!item) item = Get(New());
    active_.push_back(item);
    if constexpr (detail::kIsComponent<T>) item->sceneObject().SetActive(true);
    if constexpr (requires { item->OnSpawned(std::forward<Params>(params)...); }) {
      item->OnSpawned(std::forward<Params>(params)...);
    }
    return *item;
  }

  void Despawn(T& item) {
    auto it = std::find(active_.begin(), active_.end(), &item);
    if (it == active_.end()) {
      throw std::logic_error("MemoryPool::Despawn(): this " + TypeName<T>() + " is not spawned from this pool");
    }
    active_.erase(it);
    if constexpr (requires { item.OnDespawned(); }) item.OnDespawned();
    if constexpr (detail::kIsComponent<T>) {
      item.sceneObject().SetActive(false);
      if (SceneObject* holder = settings_.holder.get()) item.transform().SetParent(&holder->transform(), false);
      free_.push_back(HandleOf(item));
    } else {
      free_.push_back(&item);
    }
  }

  int numActive() const { return int(active_.size()); }
  int numInactive() const { return int(free_.size()); }

 private:
  using Slot = std::conditional_t<detail::kIsComponent<T>, Handle<T>, T*>;

  static T* Get(const Slot& slot) {
    if constexpr (detail::kIsComponent<T>) {
      return slot.get();
    } else {
      return slot;
    }
  }

  Slot New() {
    if constexpr (detail::kIsComponent<T>) {
      Transform* parent = settings_.holder ? &settings_.holder->transform() : nullptr;
      SceneObject& instance = container_.InstantiateTemplate(settings_.templatePath, parent);
      T* item = instance.GetComponentInChildren<T>(true);
      if (!item) {
        throw std::runtime_error("MemoryPool::Spawn(): the template '" + settings_.templatePath +
                                 "' has no component " + TypeName<T>());
      }
      item->sceneObject().SetActive(false);
      return HandleOf(*item);
    } else {
      owned_.push_back(container_.Instantiate<T>());
      return owned_.back().get();
    }
  }

  DiContainer& container_;
  PoolSettings settings_;
  std::vector<std::unique_ptr<T>> owned_;  // plain items
  std::vector<Slot> free_;
  std::vector<T*> active_;
};

}  // namespace pv::di
