/*
 * Stores event parameters as a list searched from the front, and converts them to JSON in the same
 * order. Set() and Add() differ only for a key already present: one overwrites, the other throws.
 */
#include "platform/sdk/analytics/event_params.h"

#include <stdexcept>

namespace pv::sdk {

void EventParams::Set(std::string_view key, EventValue value) {
  for (auto& [name, old] : entries_) {
    if (name == key) {
      // Replaced in place: setting a to 3 in (a 1, b 2) gives (a 3, b 2).
      old = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::string(key), std::move(value));
}

void EventParams::Add(std::string_view key, EventValue value) {
  if (Contains(key)) {
    throw std::invalid_argument("EventParams::Add(): an item with the key '" + std::string(key) +
                                "' has already been added");
  }
  entries_.emplace_back(std::string(key), std::move(value));
}

const EventValue* EventParams::Find(std::string_view key) const {
  for (auto& [name, value] : entries_) {
    // The pointer refers into the vector, so adding an entry can invalidate it.
    if (name == key) return &value;
  }
  return nullptr;
}

nlohmann::ordered_json ToJson(const EventValue& value) {
  return std::visit(
      [](const auto& v) -> nlohmann::ordered_json {
        // An unset value has no JSON conversion of its own and becomes null.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
          return nullptr;
        } else {
          return v;
        }
      },
      value);
}

nlohmann::ordered_json ToJson(const EventParams& params) {
  // Starting from an object makes empty parameters come out as {} instead of null.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) out[key] = ToJson(value);
  return out;
}

}  // namespace pv::sdk
