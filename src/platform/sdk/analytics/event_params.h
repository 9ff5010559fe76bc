// EventParams: the parameters of one analytics event, a small map from name to value that keeps
// the order entries were made in. Values are null, text, 32- or 64-bit integers, floats, doubles
// or booleans. Every analytics SDK stand-in takes events in this form, and the game builds its
// events in it, so an event reaches five backends without being converted on the way.
// Does not: hash (events carry a handful of entries, a linear walk is fastest).
// Depends on nlohmann-json (for ToJson only).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace pv::sdk {

using EventValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, float, double, bool>;

class EventParams {
 public:
  using Entry = std::pair<std::string, EventValue>;

  EventParams() = default;
  EventParams(std::initializer_list<Entry> entries) : entries_(entries) {}

  // Sets the value of `key`, appending it when it is new and keeping its place when it is not.
  void Set(std::string_view key, EventValue value);
  // Appends `key`; throws std::invalid_argument when it is present already.
  void Add(std::string_view key, EventValue value);
  // The value of `key`, or nullptr.
  const EventValue* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  void reserve(std::size_t n) { entries_.reserve(n); }

  bool operator==(const EventParams&) const = default;

 private:
  std::vector<Entry> entries_;
};

nlohmann::ordered_json ToJson(const EventValue& value);
// A JSON object with the entries in their order.
nlohmann::ordered_json ToJson(const EventParams& params);

}  // namespace pv::sdk
