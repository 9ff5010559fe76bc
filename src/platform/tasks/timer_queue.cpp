#include "platform/tasks/timer_queue.h"

#include <algorithm>

namespace pv {

namespace {
// Clocks are sums of frame times; this keeps a wait of exactly n frames from slipping one more.
constexpr double kClockTolerance = 1e-9;
}  // namespace

TimerQueue::~TimerQueue() {
  auto heap = std::move(heap_);
  heap_.clear();
  for (auto& entry : heap) entry.state->Abandon();
}

Task<void> TimerQueue::Add(double due, std::int64_t frame, const CancellationToken& token) {
  auto state = std::make_shared<detail::TaskState<void>>();
  std::weak_ptr<detail::TaskState<void>> weak = state;
  auto registration = token.Register([weak] {
    if (auto s = weak.lock()) s->TryFinish(TaskStatus::Canceled);
  });
  if (state->done()) return Task<void>(std::move(state));  // the token was already cancelled
  heap_.push_back({due, ++lastOrder_, frame, state, std::move(registration)});
  std::push_heap(heap_.begin(), heap_.end(), Later);
  return Task<void>(std::move(state));
}

void TimerQueue::Fire(double now, std::int64_t frame) {
  std::vector<Entry> addedThisFrame;
  while (!heap_.empty() && heap_.front().due <= now + kClockTolerance) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    Entry entry = std::move(heap_.back());
    heap_.pop_back();
    if (entry.frame >= frame) {
      addedThisFrame.push_back(std::move(entry));
      continue;
    }
    entry.registration.Unregister();
    entry.state->TryFinish(TaskStatus::RanToCompletion);  // may add new waits
  }
  for (auto& entry : addedThisFrame) {
    heap_.push_back(std::move(entry));
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }
}

}  // namespace pv
