// The writer behind every JsonLinesLog: takes the logs' pending records to their files. On the
// desktop one thread writes for all logs (json_lines_writer_desktop.cpp); in the browser, which has
// no threads, a wake writes at once on the main thread (json_lines_writer_web.cpp).
// Internal to json_lines_log.cpp and the two.
#pragma once

#include <cstddef>

#include "platform/sdk/analytics/json_lines_log.h"

namespace pv::sdk {

class JsonLinesLog::Writer {
 public:
  // A burst of this many records in one log asks for a pass at once.
  static constexpr std::size_t kWakeAt = 512;

  static void Add(JsonLinesLog& log);
  // Returns once no pass is writing `log`, so the caller has it to itself.
  static void Remove(JsonLinesLog& log);
  // `now` asks for a pass at once; otherwise one comes soon.
  static void Wake(bool now);
  static void WritePending(JsonLinesLog& log) { log.WritePending(); }

 private:
  class Thread;  // the desktop's
};

}  // namespace pv::sdk
