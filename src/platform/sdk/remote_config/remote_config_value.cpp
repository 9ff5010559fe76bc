#include "platform/sdk/remote_config/remote_config_value.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace pv::sdk {

namespace {

// The whole text as a number of type T, or nothing.
template <typename T>
std::optional<T> Parse(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "30s" ends early and is refused.
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// Doubles through strtod: the browser build's C++ library has no floating-point from_chars. The
// checks keep from_chars's form (no leading space or '+', no hexadecimal, nothing out of range).
template <>
std::optional<double> Parse<double>(const std::string& text) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' ||
      text.find_first_of("xX") != std::string::npos) {
    return std::nullopt;
  }
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE) return std::nullopt;
  return value;
}

}  // namespace

std::string ConfigValue::AsString() const {
  if (value_.is_string()) return value_.get<std::string>();
  if (value_.is_null()) return "";
  return value_.dump();
}

std::optional<std::int64_t> ConfigValue::AsLong() const {
  if (value_.is_number_integer()) {
    // Larger unsigned values would turn negative in the conversion.
    if (value_.is_number_unsigned() && value_.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
      return std::nullopt;
    }
    return value_.get<std::int64_t>();
  }
  std::optional<double> number;
  if (value_.is_number_float()) number = value_.get<double>();
  if (value_.is_string()) {
    // Whole numbers are tried first because a double would round "9007199254740993" to ...992; the
    // second parse accepts "3e2" as 300.
    if (auto whole = Parse<std::int64_t>(value_.get<std::string>())) return whole;
    number = Parse<double>(value_.get<std::string>());
  }
  // 2^63 is the first double past the range.
  if (!number || std::trunc(*number) != *number || std::fabs(*number) >= 9.2233720368547758e18) return std::nullopt;
  // Fractions, NaN and infinities are already refused, so this cast is exact.
  return std::int64_t(*number);
}

std::optional<double> ConfigValue::AsDouble() const {
  std::optional<double> number;
  if (value_.is_number()) number = value_.get<double>();
  if (value_.is_string()) number = Parse<double>(value_.get<std::string>());
  // A text may spell "inf" or "nan"; neither is a value a setting can take.
  if (number && !std::isfinite(*number)) return std::nullopt;
  return number;
}

std::optional<bool> ConfigValue::AsBool() const {
  if (value_.is_boolean()) return value_.get<bool>();
  if (value_.is_string()) {
    const std::string& text = value_.get_ref<const std::string&>();
    if (text == "true") return true;
    if (text == "false") return false;
  }
  // The numbers 1 and 0 and the text "True" end here.
  return std::nullopt;
}

}  // namespace pv::sdk
