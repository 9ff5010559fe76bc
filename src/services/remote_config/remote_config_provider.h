// IRemoteConfigProvider: where remote values come from. A provider fetches fresh values from its
// server and hands out what it holds now, converted to the type of the field they fill.
// RemoteValueType lists the field types a provider may be asked for, in the order of the
// alternatives of RemoteValue.
// Depends on platform/tasks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/tasks/task.h"

namespace palvex {

using RemoteValue = std::variant<std::string, std::int32_t, std::int64_t, float, double, bool>;
enum class RemoteValueType { String, Int32, Int64, Float, Double, Bool };

class IRemoteConfigProvider {
 public:
  virtual ~IRemoteConfigProvider() = default;
  // True once fresh values were fetched and activated; false when the fetch failed.
  virtual pv::Task<bool> FetchFromServerAsync() = 0;
  // The value of `key` as `type`; nothing when the provider does not support the type or the
  // value does not convert to it.
  virtual std::optional<RemoteValue> GetValue(std::string_view key, RemoteValueType type) = 0;
  virtual bool HasKey(std::string_view key) = 0;
};

}  // namespace palvex
