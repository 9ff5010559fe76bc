// CommonParametersProvider: the parameters every event gets at dispatch: "event_timestamp", the
// moment of dispatch in milliseconds since 1970 UTC (a 64-bit integer). Holds the save container
// for parameters that may come from saved records. Depends on persistence and analytics.h.
#pragma once

#include <string>

#include "persistence/data_container.h"
#include "platform/di/inject.h"
#include "services/analytics/analytics.h"
#include "services/analytics/date_time_extensions.h"

namespace palvex {

class CommonParametersProvider {
 public:
  using Inject = pv::di::Ctor<DataContainer&>;
  explicit CommonParametersProvider(DataContainer& dataContainer) : dataContainer_(dataContainer) {}

  // A new map with one entry, "event_timestamp" = now; the event name does not change it.
  AnalyticsParameters GetCommonParameters(const std::string& /*eventName*/) const {
    return {{"event_timestamp", analytics::DateTimeExtensions::NowUnixWithMillis()}};
  }

 private:
  [[maybe_unused]] DataContainer& dataContainer_;
};

}  // namespace palvex
