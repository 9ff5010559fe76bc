// Archive: writes the members of one object into JSON, or reads them back into an existing
// object, so that each saved type lists its members once (in its Serialize(Archive&)).
// JsonValue<T> knows how one value is written and read: booleans, 32- and 64-bit integers,
// doubles, strings, and objects (types with a static kTypeName and Serialize(Archive&)); the
// dictionary adds itself in serializable_dictionary.h.
// Reading never throws on bad data: a member of the wrong type, out of range or not finite keeps
// its current value and is noted in the reader's problem list, and so is a member that no
// Serialize() names (a mistyped or changed name would otherwise vanish without a word).
// Writing appends members without looking names up, so large objects are written in linear time.
// Depends on nlohmann-json (ordered, so members keep the order they are written in).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace palvex {

using Json = nlohmann::ordered_json;

// The member every written object begins with: the name of its class.
inline constexpr std::string_view kTypeMember = "$type";

// Appends a member to an object without looking its name up (the caller knows it is new).
inline void AppendMember(Json& object, std::string name, Json value) {
  auto& members = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
  members.emplace_back(std::move(name), std::move(value));
}

// Members that could not be read, as "path: expected what".
using ReadProblems = std::vector<std::string>;

template <typename T>
struct JsonValue;

class Archive;

// A type written as a JSON object of its own.
template <typename T>
concept JsonObject = requires(T& value, Archive& archive) {
  { T::kTypeName } -> std::convertible_to<std::string_view>;
  value.Serialize(archive);
};

class Archive {
 public:
  // An archive that appends members to `object`.
  static Archive Writer(Json& object) { return Archive(&object, nullptr, nullptr, {}); }
  // An archive that reads members from `object`; `path` prefixes the names in `problems`.
  static Archive Reader(const Json& object, ReadProblems& problems, std::string path = {}) {
    return Archive(nullptr, &object, &problems, std::move(path));
  }

  bool reading() const { return in_ != nullptr; }

  // Writes or reads one member. A member absent from the JSON being read keeps its value.
  template <typename T>
  void Member(std::string_view name, T& value) {
    if (out_) {
      AppendMember(*out_, std::string(name), JsonValue<T>::Write(value));
      return;
    }
    read_.push_back(name);
    auto it = in_->find(name);
    if (it == in_->end()) return;
    JsonValue<T>::Read(*it, value, *problems_, MemberPath(name));
  }

  // A member exposed for reading only: written, never read back.
  template <typename T>
  void WriteOnlyMember(std::string_view name, const T& value) {
    if (out_) {
      AppendMember(*out_, std::string(name), JsonValue<T>::Write(value));
    } else {
      read_.push_back(name);  // known, though not read
    }
  }

  // Reading: notes each member of the object that no Member() named, but "$type".
  void NoteUnknownMembers();

 private:
  Archive(Json* out, const Json* in, ReadProblems* problems, std::string path)
      : out_(out), in_(in), problems_(problems), path_(std::move(path)) {}
  std::string MemberPath(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
  }

  Json* out_;
  const Json* in_;
  ReadProblems* problems_;
  std::string path_;
  std::vector<std::string_view> read_;  // the names Serialize() gave (string literals)
};

namespace detail {
// Notes the problem and returns false, for the readers below.
bool Reject(ReadProblems& problems, const std::string& path, std::string_view expected);
// An integer of the JSON value if it is one (or an integral float) within [low, high].
bool ReadInteger(const Json& json, std::int64_t low, std::int64_t high, std::int64_t& result);
// The object's "$type" equals `typeName`.
bool HasType(const Json& json, std::string_view typeName);
}  // namespace detail

template <>
struct JsonValue<bool> {
  static std::string TypeName() { return "bool"; }
  static Json Write(bool value) { return value; }
  static bool Read(const Json& json, bool& value, ReadProblems& problems, const std::string& path) {
    if (!json.is_boolean()) return detail::Reject(problems, path, "a boolean");
    value = json.get<bool>();
    return true;
  }
};

template <>
struct JsonValue<std::int32_t> {
  static std::string TypeName() { return "int"; }
  static Json Write(std::int32_t value) { return value; }
  static bool Read(const Json& json, std::int32_t& value, ReadProblems& problems, const std::string& path);
};

template <>
struct JsonValue<std::int64_t> {
  static std::string TypeName() { return "long"; }
  static Json Write(std::int64_t value) { return value; }
  static bool Read(const Json& json, std::int64_t& value, ReadProblems& problems, const std::string& path);
};

template <>
struct JsonValue<double> {
  static std::string TypeName() { return "double"; }
  // Written with a fraction (1.0); a value that is not finite is written as null. Read only within
  // ±2^53 (where every whole number is exact: any count a game keeps) and not subnormal.
  static Json Write(double value) { return value; }
  static bool Read(const Json& json, double& value, ReadProblems& problems, const std::string& path);
};

template <>
struct JsonValue<std::string> {
  static std::string TypeName() { return "string"; }
  static Json Write(const std::string& value) { return value; }
  static bool Read(const Json& json, std::string& value, ReadProblems& problems, const std::string& path) {
    if (!json.is_string()) return detail::Reject(problems, path, "a string");
    value = json.get<std::string>();
    return true;
  }
};

template <JsonObject T>
struct JsonValue<T> {
  static std::string TypeName() { return std::string(T::kTypeName); }
  static Json Write(const T& value) {
    Json json = Json::object();
    json.emplace(std::string(kTypeMember), T::kTypeName);
    Archive writer = Archive::Writer(json);
    // Writing never changes the object; Serialize is shared with reading, hence not const.
    const_cast<T&>(value).Serialize(writer);
    return json;
  }
  // Populates the existing object; the JSON must name the same class.
  static bool Read(const Json& json, T& value, ReadProblems& problems, const std::string& path) {
    if (!detail::HasType(json, T::kTypeName)) {
      return detail::Reject(problems, path, "an object of type " + TypeName());
    }
    Archive reader = Archive::Reader(json, problems, path);
    value.Serialize(reader);
    reader.NoteUnknownMembers();
    return true;
  }
};

}  // namespace palvex
