/*
 * Sends each record to stderr and to the registered sinks, all through one shared LogState guarded
 * by its mutex. LogCapture is a sink with a lifetime: it registers itself on construction, copies
 * records while it lives and unregisters on destruction.
 */
#include "platform/engine/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace pv {

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, log::Sink>> sinks;
  int nextId = 1;
  bool toStderr = true;
};

// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

namespace log {

void Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  // The lock is held while the sinks run and is not recursive, so a sink must not call any
  // function of this log.
  std::lock_guard lock(state.mutex);
  if (state.toStderr) {
    // A string_view need not end in a zero byte, so the lengths are passed along.
    std::fprintf(stderr, "[%.*s] %.*s\n", int(ToString(level).size()), ToString(level).data(), int(message.size()),
                 message.data());
  }
  for (auto& [id, sink] : state.sinks) sink(level, message);
}

int AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.emplace_back(state.nextId, std::move(sink));
  return state.nextId++;
}

void RemoveSink(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void SetStderrEnabled(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.toStderr = enabled;
}

}  // namespace log

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
  sinkId_ = log::AddSink([this](LogLevel level, std::string_view message) {
    records_.push_back({level, std::string(message)});
  });
  if (quiet_) log::SetStderrEnabled(false);
}

LogCapture::~LogCapture() {
  // The sink captures this and must be removed before records_ is destroyed.
  log::RemoveSink(sinkId_);
  if (quiet_) log::SetStderrEnabled(true);
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int count = 0;
  for (const Record& record : records_) {
    // An empty text is found in every message, so Count(level) counts the whole level.
    if (record.level == level && record.message.find(text) != std::string::npos) ++count;
  }
  return count;
}

bool LogCapture::Contains(std::string_view text) const {
  for (const Record& record : records_) {
    if (record.message.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace pv
