/*
 * Converts between clock time points and Unix seconds by plain arithmetic, and formats durations.
 */
#include "shared/date_time_extensions.h"

#include <cstdio>
#include <cstdlib>

namespace palvex::DateTimeExtensions {

int ToUnixTime(DateTime date) {
  return int(std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count());
}

DateTime FromUnixTime(int seconds) { return DateTime(std::chrono::seconds(seconds)); }

std::string ToHhMmSs(int seconds) {
  // Widened before taking the absolute value, because the lowest int has no positive int
  // counterpart; -3909 gives "-01:05:09".
  long long total = std::llabs(static_cast<long long>(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", seconds < 0 ? "-" : "", total / 3600, total / 60 % 60,
                total % 60);
  return text;
}

}  // namespace palvex::DateTimeExtensions
