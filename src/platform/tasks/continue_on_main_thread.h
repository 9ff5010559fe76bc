// ContinueOnMainThread: runs a callback after a task, on the main thread, only if the task ran to
// completion (not faulted, not cancelled) and the engine is still running (not shutting down).
// The returned task ends when the callback has run, or cancelled when it was skipped; an error of
// `task` is not handled here, so it still reaches the log if nobody else reads it.
#pragma once

#include <functional>

#include "platform/engine/engine.h"
#include "platform/tasks/task.h"

namespace pv {

template <typename T>
Task<void> ContinueOnMainThread(Task<T> task, std::function<void()> callback) {
  co_await task.Completion();
  Engine* engine = Engine::TryCurrent();
  if (!task.IsCompletedSuccessfully() || !engine || !engine->isRunning()) throw TaskCanceledError();
  callback();
}

}  // namespace pv
