// WhenAll: one task that ends when every given task has ended. It runs to completion when all of
// them did; otherwise it fails with the first error in list order, or, with no error, ends cancelled.
// The errors of the given tasks count as handled by it.
#pragma once

#include <vector>

#include "platform/tasks/task.h"

namespace pv {

namespace detail {
// Rethrows what the list ended with, once every task in it has ended.
template <typename T>
void RethrowFirstFailure(const std::vector<Task<T>>& tasks) {
  std::exception_ptr first;
  bool canceled = false;
  for (const Task<T>& task : tasks) {
    std::exception_ptr error = task.Exception();
    if (error && !first) first = error;
    canceled = canceled || task.IsCanceled();
  }
  if (first) std::rethrow_exception(first);
  if (canceled) throw TaskCanceledError();
}
}  // namespace detail

inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
  for (const Task<void>& task : tasks) co_await task.Completion();
  detail::RethrowFirstFailure(tasks);
}

// The results come in the order of the tasks.
template <typename T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  for (const Task<T>& task : tasks) co_await task.Completion();
  detail::RethrowFirstFailure(tasks);
  std::vector<T> results;
  results.reserve(tasks.size());
  for (const Task<T>& task : tasks) results.push_back(task.Result());
  co_return results;
}

}  // namespace pv
