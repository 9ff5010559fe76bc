/*
 * Holds a task's outcome and the continuations waiting for it. TryFinish() claims the state and
 * finishes it at once, while a completion source claims first and may have Finish() run later on
 * the main thread. Finish() stores the outcome before it runs continuations, so they can read it.
 * Abandon() destroys waiting coroutines instead of resuming them.
 */
#include "platform/tasks/task_state.h"

#include <string>
#include <utility>

#include "platform/engine/log.h"

namespace pv::detail {

TaskStateBase::~TaskStateBase() {
  if (status_ == TaskStatus::Faulted && !observed_) log::Error("Unhandled exception in a task: " + Describe(error_));
}

void TaskStateBase::Finish(TaskStatus status, std::exception_ptr error) {
  status_ = status;
  error_ = std::move(error);
  // A continuation may drop the last reference to this state: only locals are touched below.
  Continuation first = std::exchange(first_, {});
  auto more = std::exchange(more_, {});
  auto run = [](Continuation& c) {
    if (c.waiting) {
      c.waiting.resume();
    } else if (c.callback) {
      c.callback();
    }
  };
  run(first);
  for (auto& c : more) run(c);
}

void TaskStateBase::Add(Continuation continuation) {
  if (first_.empty()) {
    first_ = std::move(continuation);
  } else {
    more_.push_back(std::move(continuation));
  }
}

bool TaskStateBase::TryFinish(TaskStatus status, std::exception_ptr error) {
  if (!Claim()) return false;
  Finish(status, std::move(error));
  return true;
}

void TaskStateBase::AddWaiter(std::coroutine_handle<> waiting) { Add({waiting, nullptr}); }

void TaskStateBase::AddCallback(std::function<void()> callback) {
  // Finish() has already emptied the list of an ended task, so a late callback must run here or it
  // would never run.
  if (done()) {
    callback();
    return;
  }
  Add({nullptr, std::move(callback)});
}

void TaskStateBase::RethrowIfFailed() {
  // Marked before throwing, so an error handed to an awaiting coroutine is not also logged by the
  // destructor.
  observed_ = true;
  if (status_ == TaskStatus::Faulted) std::rethrow_exception(error_);
  if (status_ == TaskStatus::Canceled) throw TaskCanceledError();
}

std::exception_ptr TaskStateBase::TakeError() {
  observed_ = true;
  return status_ == TaskStatus::Faulted ? error_ : nullptr;
}

void TaskStateBase::Abandon() {
  if (done()) return;
  claimed_ = true;
  // Taken into locals because destroying a frame may drop the last reference to this state. Plain
  // callbacks are discarded without being called.
  Continuation first = std::exchange(first_, {});
  auto more = std::exchange(more_, {});
  if (first.waiting) first.waiting.destroy();
  for (auto& c : more) {
    if (c.waiting) c.waiting.destroy();
  }
}

TaskStatus StatusOfError(const std::exception_ptr& error) {
  try {
    // The error must not be null, since rethrowing a null pointer is undefined; callers test it
    // first.
    std::rethrow_exception(error);
  } catch (const TaskCanceledError&) {
    return TaskStatus::Canceled;
  } catch (...) {
    return TaskStatus::Faulted;
  }
}

std::string Describe(const std::exception_ptr& error) {
  if (!error) return "no exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception of unknown type";
  }
}

}  // namespace pv::detail
