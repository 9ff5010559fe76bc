// ExtendedTasks: continuations for the game's asynchronous code. Depends on platform/tasks.
#pragma once

#include <functional>

#include "platform/tasks/continue_on_main_thread.h"

namespace palvex {

class ExtendedTasks {
 public:
  // Runs `callback` on the main thread after `task`, only if the task ran to completion and the
  // application is still running; a failed or cancelled task skips it silently. The returned task
  // ends when the callback has run (cancelled when it was skipped).
  template <typename T>
  static pv::Task<void> ContinueWithCurrentContext(pv::Task<T> task, std::function<void()> callback) {
    return pv::ContinueOnMainThread(std::move(task), std::move(callback));
  }
};

}  // namespace palvex
