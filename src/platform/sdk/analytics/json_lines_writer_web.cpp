#include <algorithm>
#include <vector>

#include "platform/sdk/analytics/json_lines_writer.h"

namespace pv::sdk {

namespace {

std::vector<JsonLinesLog*>& Logs() {
  static std::vector<JsonLinesLog*> logs;
  return logs;
}

}  // namespace

void JsonLinesLog::Writer::Add(JsonLinesLog& log) { Logs().push_back(&log); }
void JsonLinesLog::Writer::Remove(JsonLinesLog& log) { std::erase(Logs(), &log); }
// Every wake writes: the records are few and the files live in memory until the next sync.
void JsonLinesLog::Writer::Wake(bool) {
  for (JsonLinesLog* log : Logs()) WritePending(*log);
}

}  // namespace pv::sdk
