// AppMetrics: the app-metrics SDK stand-in. Activated once with its API key, it reports events to
// its JSON-lines log ("app_metrics.jsonl"); events reported before activation are logged too,
// marked as such. Depends on json_lines_log.h.
#pragma once

#include <string>

#include "platform/sdk/analytics/json_lines_log.h"

namespace pv::sdk {

struct AppMetricsConfig {
  std::string apiKey;
};

class AppMetrics {
 public:
  AppMetrics();
  explicit AppMetrics(std::filesystem::path logFile) : log_(std::move(logFile)) {}

  void Activate(AppMetricsConfig config);
  bool activated() const { return activated_; }
  void ReportEvent(std::string name, EventParams params);

  JsonLinesLog& log() { return log_; }

 private:
  JsonLinesLog log_;
  bool activated_ = false;
};

}  // namespace pv::sdk
