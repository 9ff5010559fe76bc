/*
 * Logs activation and events, choosing each record's kind by whether an API key was given.
 */
#include "platform/sdk/analytics/app_metrics.h"

#include "platform/sdk/analytics/sdk_log_file.h"

namespace pv::sdk {

AppMetrics::AppMetrics() : AppMetrics(SdkFile("app_metrics.jsonl")) {}

void AppMetrics::Activate(AppMetricsConfig config) {
  // Recomputed on every call, so a later empty key deactivates it again.
  activated_ = !config.apiKey.empty();
  log_.Write(activated_ ? "activate" : "activate_failed", "");
}

void AppMetrics::ReportEvent(std::string name, EventParams params) {
  log_.Write(activated_ ? "event" : "event_before_activation", std::move(name), std::move(params));
}

}  // namespace pv::sdk
