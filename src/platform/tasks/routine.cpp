/*
 * Forwards the free routine functions to the current scheduler's table; even a query attaches a
 * scheduler when the engine has none.
 */
#include "platform/tasks/routine.h"

#include "platform/tasks/scheduler.h"

namespace pv {

RoutineId StartRoutine(Component& component, Routine routine) {
  return tasks::Current().routines().Start(component, std::move(routine));
}

void StopRoutine(RoutineId id) { tasks::Current().routines().Stop(id); }

void StopAllRoutines(Component& component) { tasks::Current().routines().StopAll(component); }

bool IsRoutineRunning(RoutineId id) { return tasks::Current().routines().IsRunning(id); }

}  // namespace pv
