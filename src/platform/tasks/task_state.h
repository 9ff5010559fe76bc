// The shared state behind a Task: its status, result or error, and what waits for it.
// Not for direct use: Task, TaskCompletionSource and the scheduler build on it. Main thread only,
// except Claim(), which decides the one completion from any thread.
// Depends on: the log (a fault nobody looked at is logged when the state dies).
#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace pv {

enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

// Thrown by awaiting a cancelled task (a cancelled delay, for one).
class TaskCanceledError : public std::runtime_error {
 public:
  TaskCanceledError() : std::runtime_error("the task was cancelled") {}
};

namespace detail {

class TaskStateBase {
 public:
  TaskStateBase() = default;
  // Logs a fault that nobody awaited or read.
  virtual ~TaskStateBase();
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;

  TaskStatus status() const { return status_; }
  bool done() const { return status_ != TaskStatus::Running; }

  // Takes the one completion; true for the first caller only. Safe from any thread.
  bool Claim() { return !claimed_.exchange(true); }
  bool claimed() const { return claimed_.load(); }
  // Ends a claimed task and runs what waits for it, in order of waiting.
  void Finish(TaskStatus status, std::exception_ptr error = nullptr);
  // Claims and ends in one step; false when the task was already claimed.
  bool TryFinish(TaskStatus status, std::exception_ptr error = nullptr);

  // Resumes `waiting` when the task ends; destroys it instead if the task is abandoned.
  void AddWaiter(std::coroutine_handle<> waiting);
  // Calls `callback` when the task ends; dropped if the task is abandoned.
  void AddCallback(std::function<void()> callback);

  // Throws the error (TaskCanceledError when cancelled); counts as handling it.
  void RethrowIfFailed();
  // The error of a faulted task, or nullptr; counts as handling it.
  std::exception_ptr TakeError();

  // The producer went away without ending the task: waiting coroutines are destroyed (nothing
  // can resume them any more) and callbacks dropped. The status stays Running.
  void Abandon();

 private:
  struct Continuation {
    std::coroutine_handle<> waiting;
    std::function<void()> callback;
    bool empty() const { return !waiting && !callback; }
  };
  void Add(Continuation continuation);
  // Most tasks have one waiter: it is kept inline, the others in a list.
  Continuation first_;
  std::vector<Continuation> more_;
  std::exception_ptr error_;
  TaskStatus status_ = TaskStatus::Running;
  std::atomic<bool> claimed_{false};
  bool observed_ = false;
};

template <typename T>
class TaskState : public TaskStateBase {
 public:
  std::optional<T> value;
};

template <>
class TaskState<void> : public TaskStateBase {};

// Cancellation and faults both leave a coroutine as an exception; this tells them apart.
TaskStatus StatusOfError(const std::exception_ptr& error);
// The message of an exception, for the log.
std::string Describe(const std::exception_ptr& error);

}  // namespace detail
}  // namespace pv
