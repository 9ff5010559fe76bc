/*
 * Starts, steps and ends routines. Start() takes over the frame, enters the record in both maps
 * and runs the first step; later steps arrive through the callback from Resumer(), which leads
 * back to Resume(). Endings go through End(), which removes the record from both maps before it
 * destroys the frame. A frame cannot be destroyed inside its own step, so Stop() only marks a
 * running routine and Resume() ends it afterwards.
 */
#include "platform/tasks/routine_table.h"

#include <stdexcept>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/task_state.h"

namespace pv {

std::function<void()> Routine::promise_type::Resumer() const {
  // The callback shares the record, not the bare frame, so it may fire after the routine has
  // ended: End() has cleared the table pointer by then and nothing happens.
  return [record = record] {
    if (record->table) record->table->Resume(record);
  };
}

RoutineTable::RoutineTable(Engine& engine) : engine_(engine) {
  deactivatedConnection_ = engine.objectDeactivated.Subscribe([this](SceneObject& o) { StopAllOn(o, nullptr); });
  destroyedConnection_ = engine.componentDestroyed.Subscribe([this](Component& c) { StopAll(c); });
}

RoutineTable::~RoutineTable() {
  engine_.objectDeactivated.Unsubscribe(deactivatedConnection_);
  engine_.componentDestroyed.Unsubscribe(destroyedConnection_);
  while (!routines_.empty()) End(*routines_.begin()->second);
}

RoutineId RoutineTable::Start(Component& component, Routine routine) {
  // Both checks come before Release(), so when one throws, the argument still owns the frame and
  // destroys it.
  if (component.destroyed()) throw std::logic_error("StartRoutine(): the component is destroyed");
  if (!component.sceneObject().activeInHierarchy()) {
    throw std::logic_error("StartRoutine(): the object '" + component.sceneObject().name() + "' is inactive");
  }
  auto record = std::make_shared<detail::RoutineRecord>();
  record->id = ++lastId_;
  record->owner = component.handle();
  record->component = &component;
  record->object = &component.sceneObject();
  record->frame = routine.Release();
  record->table = this;
  // Must be set before the first step, which may already await a task and so copy the record in
  // Resumer().
  record->frame.promise().record = record;
  routines_.emplace(record->id, record);
  byObject_[record->object].push_back(record->id);
  Resume(record);
  // The first step may already have ended the routine; the id then matches no entry and
  // IsRunning() returns false.
  return record->id;
}

void RoutineTable::Resume(const std::shared_ptr<detail::RoutineRecord>& record) {
  if (record->stopped || record->running) return;
  if (!record->owner) {
    End(*record);
    return;
  }
  record->running = true;
  record->frame.resume();
  record->running = false;
  if (auto error = record->frame.promise().error) {
    if (detail::StatusOfError(error) == TaskStatus::Faulted) {  // a cancelled routine just stops
      // The step may have destroyed the routine's own object.
      std::string owner = record->owner ? "'" + record->owner->sceneObject().name() + "'" : "a destroyed object";
      log::Error("Unhandled exception in a routine of " + owner + ": " + detail::Describe(error));
    }
    End(*record);
  } else if (record->frame.done() || record->stopped) {
    End(*record);
  }
}

void RoutineTable::Stop(RoutineId id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  detail::RoutineRecord& record = *it->second;
  if (record.running) {
    record.stopped = true;  // ended by Resume() once the current step waits
  } else {
    End(record);
  }
}

void RoutineTable::StopAll(const Component& component) { StopAllOn(component.sceneObject(), &component); }

void RoutineTable::StopAllOn(const SceneObject& object, const Component* only) {
  auto it = byObject_.find(&object);
  if (it == byObject_.end()) return;
  std::vector<RoutineId> ids = it->second;  // ending a routine edits the list
  for (RoutineId id : ids) {
    // Looked up afresh because ending one routine runs destructors that may end others. With ids 3
    // and 4, a local of 3 may stop 4, which is then not found and skipped.
    auto found = routines_.find(id);
    if (found != routines_.end() && (!only || found->second->component == only)) Stop(id);
  }
}

void RoutineTable::End(detail::RoutineRecord& record) {
  auto keep = routines_.at(record.id);  // the record outlives its removal below
  record.stopped = true;
  record.table = nullptr;  // a task it awaited may still end later
  routines_.erase(record.id);
  auto list = byObject_.find(record.object);
  std::erase(list->second, record.id);
  if (list->second.empty()) byObject_.erase(list);
  // Destroying the frame runs its locals' destructors, which may start or stop other routines.
  std::exchange(record.frame, nullptr).destroy();
}

}  // namespace pv
