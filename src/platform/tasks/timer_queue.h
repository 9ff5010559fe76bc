// Waits on one clock, kept in a min-heap by due time so that a frame in which nothing is due costs
// one look at the top. A wait never ends in the frame that started it, even when it is due at once:
// a zero wait ends in the next frame. Cancelling a wait's token ends it cancelled at once; its heap
// entry is dropped when it comes due.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace pv {

class TimerQueue {
 public:
  TimerQueue() = default;
  // Waits still pending are abandoned: the coroutines awaiting them are destroyed.
  ~TimerQueue();
  TimerQueue(const TimerQueue&) = delete;
  TimerQueue& operator=(const TimerQueue&) = delete;

  // A task that ends in the first frame after `frame` whose clock reads at least `due`.
  Task<void> Add(double due, std::int64_t frame, const CancellationToken& token = {});
  // Ends every wait due at `now` that was not added in `frame`.
  void Fire(double now, std::int64_t frame);
  std::size_t size() const { return heap_.size(); }

 private:
  struct Entry {
    double due;
    std::uint64_t order;
    std::int64_t frame;
    std::shared_ptr<detail::TaskState<void>> state;
    CancellationRegistration registration;
  };
  // Heap order: earliest due first, then first added.
  static bool Later(const Entry& a, const Entry& b) { return a.due > b.due || (a.due == b.due && a.order > b.order); }

  std::vector<Entry> heap_;
  std::uint64_t lastOrder_ = 0;
};

}  // namespace pv
