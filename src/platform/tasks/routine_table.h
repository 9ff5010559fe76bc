// The routines running on components (see routine.h), and what stops them: the engine's events for
// objects leaving the active hierarchy and for destroyed components. Owned by the scheduler.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/tasks/routine.h"

namespace pv {

class Engine;
class SceneObject;
class RoutineTable;

namespace detail {
struct RoutineRecord {
  RoutineId id = 0;
  Handle<Component> owner;
  const Component* component = nullptr;  // identity only
  const SceneObject* object = nullptr;   // identity only
  std::coroutine_handle<Routine::promise_type> frame;
  RoutineTable* table = nullptr;        // nullptr once the table is gone
  bool running = false;                 // inside its current step
  bool stopped = false;
};
}  // namespace detail

class RoutineTable {
 public:
  explicit RoutineTable(Engine& engine);
  // Destroys every routine frame still alive.
  ~RoutineTable();
  RoutineTable(const RoutineTable&) = delete;
  RoutineTable& operator=(const RoutineTable&) = delete;

  RoutineId Start(Component& component, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& component);
  bool IsRunning(RoutineId id) const { return routines_.contains(id); }
  std::size_t count() const { return routines_.size(); }

  // Runs the next step of a routine, unless it stopped meanwhile.
  void Resume(const std::shared_ptr<detail::RoutineRecord>& record);

 private:
  void StopAllOn(const SceneObject& object, const Component* only);
  void End(detail::RoutineRecord& record);

  Engine& engine_;
  ConnectionId deactivatedConnection_;
  ConnectionId destroyedConnection_;
  std::unordered_map<RoutineId, std::shared_ptr<detail::RoutineRecord>> routines_;
  std::unordered_map<const SceneObject*, std::vector<RoutineId>> byObject_;
  RoutineId lastId_ = 0;
};

}  // namespace pv
