/*
 * Posted work collects in one vector under the lock and is swapped into a second one to run
 * unlocked, so work may itself call Post() without a deadlock.
 */
#include "platform/tasks/main_thread_queue.h"

#include "platform/engine/log.h"
#include "platform/tasks/task_state.h"

namespace pv {

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return;
    running_.swap(pending_);
  }
  for (auto& work : running_) {
    try {
      work();
    } catch (...) {
      log::Error("Unhandled exception in work posted to the main thread: " + detail::Describe(std::current_exception()));
    }
  }
  running_.clear();
}

}  // namespace pv
