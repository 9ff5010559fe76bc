/*
 * Runs jobs on the spot and remembers, per key, the last failure and the job to retry. Submit,
 * Wait and WaitAll share Run, the one place that records or clears a failure.
 */
#include "platform/engine/durable_writer.h"

#include <utility>

#include "platform/engine/file_system.h"
#include "platform/engine/log.h"

namespace pv {

void InlineDurableWriter::Submit(const std::string& key, Job job) {
  Key& state = keys_[key];
  // Run does not clear this on success, so an old job left here would run again at the next Wait,
  // over the newer one's files.
  state.failedJob = nullptr;  // replaced by the newer one
  Run(key, state, std::move(job));
}

void InlineDurableWriter::Wait(const std::string& key) {
  auto it = keys_.find(key);
  if (it == keys_.end()) return;
  if (it->second.failedJob) Run(key, it->second, std::exchange(it->second.failedJob, nullptr));
  if (it->second.failure) throw FileWriteError(*it->second.failure);
}

bool InlineDurableWriter::WaitAll() {
  bool ok = true;
  for (auto& [key, state] : keys_) {
    if (state.failedJob) Run(key, state, std::exchange(state.failedJob, nullptr));
    // A failure does not end the loop, so the remaining keys still get their retry.
    ok = ok && !state.failure;
  }
  return ok;
}

std::optional<std::string> InlineDurableWriter::Failure(const std::string& key) const {
  auto it = keys_.find(key);
  return it == keys_.end() ? std::nullopt : it->second.failure;
}

void InlineDurableWriter::Run(const std::string& key, Key& state, Job job) {
  try {
    job();
    state.failure.reset();
  } catch (const std::exception& e) {
    state.failure = e.what();
    state.failedJob = std::move(job);
    log::Error(std::string(e.what()) + " (" + key + ": retried at its next save)");
  }
}

}  // namespace pv
