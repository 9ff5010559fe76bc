// The analytics timestamp: milliseconds since 1970-01-01 00:00:00 UTC, truncated toward zero.
// (The common library's date helpers are another class in another namespace.) Depends on <chrono>.
#pragma once

#include <chrono>
#include <cstdint>

namespace palvex::analytics {

struct DateTimeExtensions {
  static std::int64_t NowUnixWithMillis(std::chrono::system_clock::time_point dateTime) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(dateTime.time_since_epoch()).count();
  }
  // NowUnixWithMillis of the current UTC time.
  static std::int64_t NowUnixWithMillis() { return NowUnixWithMillis(std::chrono::system_clock::now()); }
};

}  // namespace palvex::analytics
