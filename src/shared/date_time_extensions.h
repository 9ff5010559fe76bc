// DateTimeExtensions: Unix seconds to and from clock time points, and durations as "hh:mm:ss".
// Time points are taken as they are: no time zone is applied. Depends on the standard library.
#pragma once

#include <chrono>
#include <string>

namespace palvex::DateTimeExtensions {

using DateTime = std::chrono::system_clock::time_point;

// Whole seconds since 1970-01-01 00:00 (a part second is dropped).
int ToUnixTime(DateTime date);
DateTime FromUnixTime(int seconds);
// Hours, minutes and seconds, two digits at least each: 3909 gives "01:05:09", 360000 gives
// "100:00:00"; a negative duration gets a leading '-'.
std::string ToHhMmSs(int seconds);

}  // namespace palvex::DateTimeExtensions
