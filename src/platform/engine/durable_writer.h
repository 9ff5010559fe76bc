// DurableWriter: where writes that must reach the disk go, so that the frame never waits for a
// flush. A job is one piece of work that writes files durably and throws when it fails (a
// FileWriteError naming the file and the reason); jobs are queued under a key (one per thing that
// saves, such as a save folder) and run in the order they were submitted.
//   - A job still waiting under the same key is replaced by a newer one (the newer one must write
//     all the older one would have: a whole snapshot, not a change).
//   - A job that fails is logged and retried (after a pause that grows up to kMaxRetryDelay) until
//     it succeeds or a newer job of its key replaces it; its key stays failed until a later job of
//     the key succeeds. Nothing is ever reported as written that was not.
//   - Wait(key) and WaitAll() give callers that must know a write is on disk a way to know it;
//     the program calls WaitAll() before it exits and when it goes to the background.
// Create() makes the platform's: a worker thread on the desktop (threaded_durable_writer_desktop.cpp);
// in the browser each job at once, then a sync of the data directory to IndexedDB, the job counting
// as written once that sync ended (browser_durable_writer_web.cpp). InlineDurableWriter runs each
// job at once on the caller's thread (tests, and the browser's underneath).
// Does not: write files itself, or limit how long a job may take.
// Depends on the standard library and platform/engine/log.h.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace pv {

class DurableWriter {
 public:
  using Job = std::function<void()>;
  static constexpr std::chrono::milliseconds kFirstRetryDelay{500};
  static constexpr std::chrono::milliseconds kMaxRetryDelay{30000};

  virtual ~DurableWriter() = default;

  // The platform's writer (desktop: one worker thread; browser: at once, then synced to IndexedDB).
  static std::unique_ptr<DurableWriter> Create();

  // Queues `job` under `key` after every job already queued, replacing one of the key that has
  // not started yet (or that failed and waits for its retry).
  virtual void Submit(const std::string& key, Job job) = 0;
  // Returns once no job of `key` is waiting or running; a failed one is retried at once first.
  // Throws the last job's failure (FileWriteError) when it failed.
  virtual void Wait(const std::string& key) = 0;
  // Wait for every key; false when any key's last job failed (each failure is in the log).
  virtual bool WaitAll() = 0;
  // The failure of the key's last finished job, until a later job of the key succeeds.
  virtual std::optional<std::string> Failure(const std::string& key) const = 0;
};

// Runs each job at once, on the caller's thread; a failed job is retried at the next Submit() or
// Wait() of its key. Not thread-safe.
class InlineDurableWriter final : public DurableWriter {
 public:
  void Submit(const std::string& key, Job job) override;
  void Wait(const std::string& key) override;
  bool WaitAll() override;
  std::optional<std::string> Failure(const std::string& key) const override;

 private:
  struct Key {
    Job failedJob;  // kept for its retry
    std::optional<std::string> failure;
  };
  void Run(const std::string& key, Key& state, Job job);
  std::map<std::string, Key> keys_;
};

}  // namespace pv
