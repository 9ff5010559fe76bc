// The desktop's DurableWriter: one worker thread runs the jobs, so the main thread only queues.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/engine/durable_writer.h"
#include "platform/engine/file_system.h"
#include "platform/engine/log.h"

namespace pv {
namespace {

using Clock = std::chrono::steady_clock;

// Each key has at most one waiting job, one running job and one failed job kept for a retry. One
// mutex guards all of it; work_ wakes the worker, done_ wakes the callers that wait for results.
class ThreadedDurableWriter final : public DurableWriter {
 public:
  ThreadedDurableWriter() : worker_([this] { Work(); }) {}

  // Finishes what is queued; a failed job is not tried again (the owner's WaitAll() did that).
  ~ThreadedDurableWriter() override {
    {
      std::unique_lock lock(mutex_);
      // A job parked for a retry does not count as busy, so this wait ends even when a write keeps
      // failing.
      done_.wait(lock, [&] { return Idle(); });
      // Set under the mutex that the worker holds when it tests the flag and goes to sleep, so the
      // wake-up below cannot be missed.
      stopping_ = true;
    }
    work_.notify_all();
    worker_.join();
  }

  void Submit(const std::string& key, Job job) override {
    {
      std::lock_guard lock(mutex_);
      Key& state = keys_[key];
      // A waiting job keeps its place in the order; the newer one takes it.
      if (!state.waiting) state.order = nextOrder_++;
      state.waiting = std::move(job);
      // The newer job replaces the failed one, so a late retry cannot put old content over it. The
      // failure text stays until a run succeeds.
      state.failedJob = nullptr;
    }
    work_.notify_all();
  }

  void Wait(const std::string& key) override {
    std::unique_lock lock(mutex_);
    auto it = keys_.find(key);
    if (it == keys_.end()) return;
    Key& state = it->second;
    RetryNow(state);
    work_.notify_all();
    // A retry that fails again goes to failedJob, not back to waiting, so this ends after the
    // attempt and the error is thrown below.
    done_.wait(lock, [&] { return !state.waiting && !state.running; });
    if (state.failure) throw FileWriteError(*state.failure);
  }

  bool WaitAll() override {
    std::unique_lock lock(mutex_);
    for (auto& [key, state] : keys_) RetryNow(state);
    work_.notify_all();
    done_.wait(lock, [&] { return Idle(); });
    for (auto& [key, state] : keys_) {
      if (state.failure) return false;
    }
    return true;
  }

  std::optional<std::string> Failure(const std::string& key) const override {
    std::lock_guard lock(mutex_);
    auto it = keys_.find(key);
    return it == keys_.end() ? std::nullopt : it->second.failure;
  }

 private:
  struct Key {
    Job waiting;
    std::uint64_t order = 0;
    bool running = false;
    Job failedJob;  // waits for its retry at retryAt
    Clock::time_point retryAt;
    std::chrono::milliseconds retryDelay = kFirstRetryDelay;
    std::optional<std::string> failure;
  };

  // Called with the lock held.
  bool Idle() const {
    for (const auto& [key, state] : keys_) {
      if (state.waiting || state.running) return false;
    }
    return true;
  }
  // Brings a failed job back ahead of its retry time, at the end of the queue. With a newer job
  // waiting there is nothing to bring back.
  void RetryNow(Key& state) {
    if (!state.failedJob || state.waiting) return;
    state.waiting = std::exchange(state.failedJob, nullptr);
    state.order = nextOrder_++;
  }

  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      // Retries that are due join the queue; the next job is the one submitted first.
      Clock::time_point now = Clock::now(), nextRetry = Clock::time_point::max();
      std::pair<const std::string, Key>* next = nullptr;
      for (auto& entry : keys_) {
        Key& state = entry.second;
        if (state.failedJob && !state.waiting) {
          if (state.retryAt <= now) {
            RetryNow(state);
          } else {
            // The earliest retry still ahead decides how long the worker may sleep.
            nextRetry = std::min(nextRetry, state.retryAt);
          }
        }
        if (state.waiting && (!next || state.order < next->second.order)) next = &entry;
      }
      if (!next) {
        // Reached only when no job waits, so queued work is finished first; retries that are not
        // yet due are dropped.
        if (stopping_) return;
        if (nextRetry == Clock::time_point::max()) {
          work_.wait(lock);
        } else {
          work_.wait_until(lock, nextRetry);
        }
        // The wake-up may be spurious, a new job or a due retry, so the scan starts over.
        continue;
      }
      Key& state = next->second;
      Job job = std::exchange(state.waiting, nullptr);
      state.running = true;
      // The job runs unlocked, so submitting never waits for the disk. The references to the entry
      // stay valid meanwhile because std::map does not move its nodes and no key is ever erased.
      lock.unlock();
      std::optional<std::string> failure;
      try {
        job();
      } catch (const std::exception& e) {
        failure = e.what();
      }
      lock.lock();
      state.running = false;
      if (!failure) {
        state.failure.reset();
        state.retryDelay = kFirstRetryDelay;
      } else {
        state.failure = failure;
        // A newer job that arrived during the run takes over, and the failed one is let go.
        if (!state.waiting) {
          state.failedJob = std::move(job);
          state.retryAt = Clock::now() + state.retryDelay;
        }
        log::Error(*failure + " (" + next->first + ": retrying in " + std::to_string(state.retryDelay.count()) + " ms)");
        // The wait doubles with each failure in a row (1, 2, 4 times the first delay) up to the
        // maximum; only a success resets it.
        state.retryDelay = std::min(state.retryDelay * 2, kMaxRetryDelay);
      }
      done_.notify_all();
    }
  }

  mutable std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::map<std::string, Key> keys_;
  std::uint64_t nextOrder_ = 0;
  bool stopping_ = false;
  std::thread worker_;  // last: it starts once everything above is built
};

}  // namespace

std::unique_ptr<DurableWriter> DurableWriter::Create() { return std::make_unique<ThreadedDurableWriter>(); }

}  // namespace pv
