// Work that other threads hand to the main thread. Post() is safe from any thread; the scheduler
// drains the queue once a frame at the start of the Resume phase, in order of posting.
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pv {

class MainThreadQueue {
 public:
  // The thread that constructs the queue is its main thread.
  MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

  void Post(std::function<void()> work);
  bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }
  // Runs what was posted before the call (work posted meanwhile waits for the next drain).
  // Work that throws is logged; the rest still runs.
  void Drain();

 private:
  const std::thread::id mainThread_;
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
};

}  // namespace pv
