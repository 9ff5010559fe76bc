// TaskCompletionSource<T>: a task ended by hand, once. The first result, error or cancellation
// wins; later ones are ignored (the Try forms say whether theirs took). Ending it from a worker
// thread is safe: the decision is made at once, and the task ends on the main thread in the next
// Resume phase. Copies share one task. When the last copy goes without ending it, the coroutines
// awaiting its task are destroyed (nothing could resume them). Construct it on the main thread.
#pragma once

#include <memory>

#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"

namespace pv {

template <typename T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : core_(std::make_shared<Core>()) {}

  Task<T> task() const { return Task<T>(core_->state); }

  // For Task<void> no arguments; otherwise the arguments build the result.
  template <typename... Args>
  bool TrySetResult(Args&&... args) {
    if (!core_->state->Claim()) return false;
    if constexpr (!std::is_void_v<T>) core_->state->value.emplace(std::forward<Args>(args)...);
    core_->Deliver(TaskStatus::RanToCompletion, nullptr);
    return true;
  }
  template <typename... Args>
  void SetResult(Args&&... args) {
    TrySetResult(std::forward<Args>(args)...);
  }
  bool TrySetException(std::exception_ptr error) {
    if (!core_->state->Claim()) return false;
    core_->Deliver(TaskStatus::Faulted, std::move(error));
    return true;
  }
  void SetException(std::exception_ptr error) { TrySetException(std::move(error)); }
  bool TrySetCanceled() {
    if (!core_->state->Claim()) return false;
    core_->Deliver(TaskStatus::Canceled, nullptr);
    return true;
  }
  void SetCanceled() { TrySetCanceled(); }

 private:
  struct Core {
    std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
    std::shared_ptr<MainThreadQueue> mainThread = tasks::MainThread();

    ~Core() {
      if (state->claimed()) return;
      OnMainThread([state = state] { state->Abandon(); });
    }
    void Deliver(TaskStatus status, std::exception_ptr error) {
      OnMainThread([state = state, status, error] { state->Finish(status, error); });
    }
    template <typename Fn>
    void OnMainThread(Fn fn) {
      if (mainThread && !mainThread->OnMainThread()) {
        mainThread->Post(std::move(fn));
      } else {
        fn();
      }
    }
  };
  std::shared_ptr<Core> core_;
};

}  // namespace pv
