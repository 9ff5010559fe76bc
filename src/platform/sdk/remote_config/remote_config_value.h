// ConfigValue: one value of the remote configuration as the server sent it (a JSON scalar), read
// as the type the caller asks for. A value that does not convert reads as nothing, so the caller
// can tell a bad server value from a good one: "30" and 30 read as the integer 30, "yes" does not.
// Depends on nlohmann-json.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace pv::sdk {

class ConfigValue {
 public:
  ConfigValue() = default;
  explicit ConfigValue(nlohmann::json value) : value_(std::move(value)) {}

  // Text as sent; numbers and booleans in their JSON form. Objects and arrays as compact JSON.
  std::string AsString() const;
  // An integer, an integral floating-point number or a text holding one.
  std::optional<std::int64_t> AsLong() const;
  // Any number or a text holding one.
  std::optional<double> AsDouble() const;
  // true / false, or the texts "true" / "false".
  std::optional<bool> AsBool() const;

  const nlohmann::json& json() const { return value_; }

 private:
  nlohmann::json value_;
};

}  // namespace pv::sdk
