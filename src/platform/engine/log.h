// The log: one line per record, with its level, to stderr and to any extra sinks.
// Tests add a sink to read what was logged. Not thread-safe to add or remove sinks while logging;
// writing a record is safe from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pv {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

namespace log {

using Sink = std::function<void(LogLevel, std::string_view message)>;

// Writes one record. Messages are single lines; embedded newlines are kept as written.
void Write(LogLevel level, std::string_view message);
inline void Info(std::string_view message) { Write(LogLevel::Info, message); }
inline void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
inline void Error(std::string_view message) { Write(LogLevel::Error, message); }

// Adds a sink that receives every record after this call; returns its id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);

// Turns the stderr copy on or off (tests that expect errors keep their output quiet).
void SetStderrEnabled(bool enabled);

}  // namespace log

// Collects records while alive; for tests and tools that need to read the log.
class LogCapture {
 public:
  struct Record {
    LogLevel level;
    std::string message;
  };
  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Record>& records() const { return records_; }
  // Number of records at the level whose message contains the text.
  int Count(LogLevel level, std::string_view text = {}) const;
  bool Contains(std::string_view text) const;
  void Clear() { records_.clear(); }

 private:
  std::vector<Record> records_;
  int sinkId_;
  bool quiet_;
};

}  // namespace pv
