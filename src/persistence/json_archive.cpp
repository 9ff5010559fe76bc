/*
 * Reads JSON integers and doubles for the archive, refusing what does not fit instead of clamping
 * or wrapping it. The readers parse into a local and assign only on success, so a refused member
 * keeps the value it held. Their refusals go through Reject, which records the path and yields the
 * false they return. Once an object's Serialize has run, NoteUnknownMembers compares the JSON's
 * members with the names Serialize gave.
 */
#include "persistence/json_archive.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace palvex::detail {

bool Reject(ReadProblems& problems, const std::string& path, std::string_view expected) {
  problems.push_back(path + ": expected " + std::string(expected));
  return false;
}

bool ReadInteger(const Json& json, std::int64_t low, std::int64_t high, std::int64_t& result) {
  // Tested first because is_number_integer also holds for unsigned values, and one above 2^63 - 1
  // would turn negative as an int64. Low goes unchecked here, which is right only while callers
  // pass a low of zero or less.
  if (json.is_number_unsigned()) {
    auto value = json.get<std::uint64_t>();
    if (value > std::uint64_t(high)) return false;
    result = std::int64_t(value);
    return true;
  }
  if (json.is_number_integer()) {
    result = json.get<std::int64_t>();
    // The result is already written when this returns false, so callers must ignore it then.
    return result >= low && result <= high;
  }
  if (json.is_number_float()) {
    // 2.0 is read as 2; 2.5 and values beyond the range are refused. The bounds are powers of
    // two or one less, so comparing in double is exact enough: 2^63 itself is refused.
    double value = json.get<double>();
    if (!std::isfinite(value) || value != std::trunc(value)) return false;
    // With 32-bit bounds, 2147483647.0 passes and 2147483648.0 is refused.
    if (value < double(low) || value >= double(high) + 1.0) return false;
    result = std::int64_t(value);
    return true;
  }
  return false;
}

bool HasType(const Json& json, std::string_view typeName) {
  if (!json.is_object()) return false;
  // The string check must precede get_ref, which throws on another type.
  auto it = json.find(kTypeMember);
  return it != json.end() && it->is_string() && it->get_ref<const std::string&>() == typeName;
}

}  // namespace palvex::detail

namespace palvex {

bool JsonValue<std::int32_t>::Read(const Json& json, std::int32_t& value, ReadProblems& problems,
                                   const std::string& path) {
  std::int64_t result;
  if (!detail::ReadInteger(json, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                           result)) {
    return detail::Reject(problems, path, "a 32-bit integer");
  }
  value = std::int32_t(result);
  return true;
}

bool JsonValue<std::int64_t>::Read(const Json& json, std::int64_t& value, ReadProblems& problems,
                                   const std::string& path) {
  std::int64_t result;
  if (!detail::ReadInteger(json, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                           result)) {
    return detail::Reject(problems, path, "a 64-bit integer");
  }
  value = result;
  return true;
}

bool JsonValue<double>::Read(const Json& json, double& value, ReadProblems& problems, const std::string& path) {
  if (!json.is_number()) return detail::Reject(problems, path, "a number");
  constexpr double kLimit = 9007199254740992.0;  // 2^53
  double result = json.get<double>();
  // Zero is not subnormal, so it passes, as does 2^53 itself.
  if (!std::isfinite(result) || std::fabs(result) > kLimit || std::fpclassify(result) == FP_SUBNORMAL) {
    return detail::Reject(problems, path, "a number within +/-2^53, not subnormal");
  }
  value = result;
  return true;
}

void Archive::NoteUnknownMembers() {
  // A writing archive has no input, so there is nothing to compare.
  if (!in_ || !in_->is_object()) return;
  for (const auto& [name, value] : in_->items()) {
    // Names given to WriteOnlyMember are in read_ too, so they are not reported.
    if (name == kTypeMember || std::find(read_.begin(), read_.end(), name) != read_.end()) continue;
    problems_->push_back(MemberPath(name) + ": not a member of this record");
  }
}

}  // namespace palvex
