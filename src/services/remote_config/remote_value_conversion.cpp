/*
 * Converts an SDK config value into the RemoteValue alternative for the requested type, or into
 * nothing when it does not fit, which makes BaseRemoteConfig keep the field's old value.
 */
#include "services/remote_config/remote_value_conversion.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace palvex {

std::optional<RemoteValue> ToRemoteValue(const pv::sdk::ConfigValue& value, RemoteValueType type) {
  switch (type) {
    case RemoteValueType::String:
      return value.AsString();
    case RemoteValueType::Int32: {
      std::optional<std::int64_t> whole = value.AsLong();
      // Checked in 64 bits before narrowing: 2147483648 yields nothing instead of a wrapped
      // negative number.
      if (!whole || *whole < std::numeric_limits<std::int32_t>::min() || *whole > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return std::int32_t(*whole);
    }
    case RemoteValueType::Int64:
      if (auto whole = value.AsLong()) return *whole;
      return std::nullopt;
    // A NaN fails the range comparison and so yields nothing as well.
    case RemoteValueType::Float:
      // Past the float range the conversion would give an infinity (or be undefined).
      if (auto number = value.AsDouble(); number && std::fabs(*number) <= std::numeric_limits<float>::max()) {
        return float(*number);
      }
      return std::nullopt;
    case RemoteValueType::Double:
      if (auto number = value.AsDouble()) return *number;
      return std::nullopt;
    case RemoteValueType::Bool:
      if (auto flag = value.AsBool()) return *flag;
      return std::nullopt;
  }
  // Reached only when type holds a number outside the listed enumerators.
  return std::nullopt;
}

}  // namespace palvex
