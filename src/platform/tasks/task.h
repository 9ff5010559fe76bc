// Task<T>: an eager coroutine (its body runs at once, up to its first wait) with a result of type T.
// Everything that ends a task ends it on the main thread, so code after a co_await always runs on
// the main thread. A task is a shared reference: copies see the same result, and several
// coroutines may await one task. A task that fails while nobody awaits it (or reads its
// Exception()) writes its error to the log when the last reference goes; nothing else stops.
// Not here: delays and waits (waits.h), completion sources (completion_source.h), WhenAll.
#pragma once

#include <coroutine>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/tasks/task_state.h"

namespace pv {

template <typename T = void>
class Task;

namespace detail {

// Promises that are resumed through a callback of their own (routines) rather than directly.
template <typename P>
concept ResumedThroughCallback = requires(P& p) {
  { p.Resumer() } -> std::convertible_to<std::function<void()>>;
};

template <typename T>
struct TaskAwaiter {
  std::shared_ptr<TaskState<T>> state;

  bool await_ready() const noexcept { return state->done(); }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> waiting) {
    if constexpr (ResumedThroughCallback<P>) {
      state->AddCallback(waiting.promise().Resumer());
    } else {
      state->AddWaiter(waiting);
    }
  }
  T await_resume() {
    state->RethrowIfFailed();
    if constexpr (std::is_copy_constructible_v<T>) {
      return *state->value;
    } else if constexpr (!std::is_void_v<T>) {
      return std::move(*state->value);
    }
  }
};

// Waits for the end of a task without throwing its error (and without counting as handling it).
template <typename T>
struct CompletionAwaiter : TaskAwaiter<T> {
  void await_resume() const noexcept {}
};

template <typename T>
struct TaskPromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  std::exception_ptr error;

  ~TaskPromiseBase() {
    // Destroyed while suspended: whatever it waited on went away, so it never ends.
    if (state && !state->done()) state->Abandon();
  }
  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> self) noexcept {
      auto state = std::move(self.promise().state);
      auto error = self.promise().error;
      self.destroy();  // the frame goes before anything resumes
      state->TryFinish(error ? StatusOfError(error) : TaskStatus::RanToCompletion, error);
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <typename T>
struct TaskPromise : TaskPromiseBase<T> {
  Task<T> get_return_object();
  template <typename U>
  void return_value(U&& value) {
    this->state->value.emplace(std::forward<U>(value));
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
  Task<void> get_return_object();
  void return_void() noexcept {}
};

}  // namespace detail

template <typename T>
class Task {
 public:
  using promise_type = detail::TaskPromise<T>;

  // An empty task: valid() is false and nothing may be asked of it.
  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

  bool valid() const { return state_ != nullptr; }
  TaskStatus status() const { return state_->status(); }
  // Ended in any way: ran to completion, faulted or cancelled.
  bool IsCompleted() const { return state_->done(); }
  bool IsCompletedSuccessfully() const { return status() == TaskStatus::RanToCompletion; }
  bool IsFaulted() const { return status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return status() == TaskStatus::Canceled; }

  // The error of a faulted task, else nullptr. Reading it counts as handling it.
  std::exception_ptr Exception() const { return state_->TakeError(); }
  // The result of a task that ran to completion; rethrows its error when it failed.
  decltype(auto) Result() const {
    if (!state_->done()) throw std::logic_error("Task::Result(): the task is still running");
    state_->RethrowIfFailed();
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
  }

  detail::TaskAwaiter<T> operator co_await() const { return {state_}; }
  // `co_await task.Completion()` waits for the end without throwing the task's error.
  detail::CompletionAwaiter<T> Completion() const { return {{state_}}; }

  // Calls `callback` once the task has ended (at once when it already has). Does not count as
  // handling an error.
  void OnDone(std::function<void()> callback) const { state_->AddCallback(std::move(callback)); }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {
template <typename T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() { return Task<void>(state); }
}  // namespace detail

// A task that already ran to completion.
inline Task<void> CompletedTask() {
  auto state = std::make_shared<detail::TaskState<void>>();
  state->TryFinish(TaskStatus::RanToCompletion);
  return Task<void>(std::move(state));
}

template <typename T>
Task<std::decay_t<T>> FromResult(T&& value) {
  auto state = std::make_shared<detail::TaskState<std::decay_t<T>>>();
  state->value.emplace(std::forward<T>(value));
  state->TryFinish(TaskStatus::RanToCompletion);
  return Task<std::decay_t<T>>(std::move(state));
}

// A task that already ended cancelled.
inline Task<void> CanceledTask() {
  auto state = std::make_shared<detail::TaskState<void>>();
  state->TryFinish(TaskStatus::Canceled);
  return Task<void>(std::move(state));
}

}  // namespace pv
