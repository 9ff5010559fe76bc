// The one way text from outside (content, save records, preferences, remote values, replies,
// queue files) becomes JSON: a guarded parse that never throws and never recurses with the depth
// of the text.
//   - Nesting deeper than the caller's limit is refused where the parse reaches it (the parser
//     keeps its own stack, not the machine's), before anything deeper is built, so neither the
//     parser nor any later copy, comparison or destruction of the value can run deep on a hostile
//     file. A refused text is measured by a flat scan, so a text that nests too deep is refused as
//     such wherever else it is malformed.
//   - A number beyond the double range (1e400) is refused with the JSON path where it stands.
//   - Malformed text is refused with its line and column.
//   - Objects are built in linear time, also in the ordered kind (nlohmann::ordered_json), whose
//     own parser looks every member name up in a list; a repeated name keeps the last value.
// Every refusal is a JsonError; Describe() turns it into "file: path: message".
// Does not: read files, judge what the values mean (a member reader checks its own ranges), or
// refuse numbers below the double range (1e-320 parses as a subnormal; readers decide).
// Depends on nlohmann-json.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace pv {

// Deep enough for every content file we author (the deepest is about 20), far below any stack.
inline constexpr std::size_t kContentJsonDepth = 128;

// Why a text was refused.
struct JsonError {
  std::string path;     // a JSON pointer to the value ("/Coins/3"), empty for the text as a whole
  std::string message;  // what was wrong, with a line and column where the text is malformed
};

// "file: path: message"; the path "/" stands for the whole text.
std::string Describe(std::string_view file, const JsonError& error);

// Appends one reference token to a JSON pointer, escaped ("a/b" becomes "/a~1b").
void AppendPointer(std::string& pointer, std::string_view token);
void AppendPointer(std::string& pointer, std::size_t index);

// The deepest nesting of arrays and objects in `text` (a scalar is 0, "[]" is 1), found without
// parsing and in constant stack. Stops counting, and returns the limit + 1 with the offset of the
// bracket that went past it, once `limit` is exceeded. Brackets inside strings do not count.
struct JsonDepth {
  std::size_t depth = 0;
  std::size_t offset = 0;  // of the first bracket beyond the limit, when there is one
};
JsonDepth MeasureJsonDepth(std::string_view text, std::size_t limit);

namespace detail {
// "line L, column C" of a byte offset into `text`.
std::string Position(std::string_view text, std::size_t offset);

// Builds the value while keeping the JSON path of the value being read, so that a refusal inside
// the parse can say where it happened. Objects of the ordered kind are built in linear time: a
// member is appended, and a repeated name (which replaces the earlier value, as the library's own
// parser does) is found by a scan while the object is small and by a hash index once it is large.
// Their members gather in a list of their own while the object is read and move into it whole when
// it closes: the object's own list holds its names as constants, so each time it grew it would
// copy every name.
template <typename Json>
class GuardedSax {
 public:
  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  GuardedSax(Json& root, std::string_view text, std::size_t maxDepth, JsonError& error,
             std::vector<std::string>* repeated)
      : root_(root), text_(text), maxDepth_(maxDepth), error_(error), repeated_(repeated) {}

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(number_integer_t value) { return Add(value); }
  bool number_unsigned(number_unsigned_t value) { return Add(value); }
  bool number_float(number_float_t value, const string_t&) { return Add(value); }
  bool string(string_t& value) { return Add(std::move(value)); }
  bool binary(binary_t&) { return false; }  // text never holds binary values
  bool start_object(std::size_t) { return Open(Json::value_t::object); }
  bool key(string_t& name) {
    Frame& frame = frames_.back();
    frame.key = name;
    slot_ = &Member(frame, std::move(name));
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_array() { return Close(); }
  template <typename Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& exception) {
    std::string what = exception.what();
    if (exception.id == 406) {
      // A number overflow: the parser stands on the number, so the path is the value's own.
      error_ = {Path(), "a number beyond the double range (" + Explanation(what) + ")"};
    } else {
      // The library counts bytes from 1 and names its own position; authors count lines.
      std::size_t offset = position == 0 ? 0 : position - 1;
      error_ = {"", "malformed JSON at " + Position(text_, offset) + ": " + Explanation(what)};
    }
    return false;
  }

 private:
  static constexpr bool kOrdered = requires { typename Json::object_t::Container; };
  static constexpr std::size_t kScannedMembers = 16;

  struct Frame {
    Json* value;
    std::size_t index = 0;  // arrays: of the element being read
    std::string key;        // objects: of the member being read
    std::vector<std::pair<std::string, Json>> read;        // ordered objects: the members so far
    std::unordered_map<std::string, std::size_t> members;  // ordered objects beyond kScannedMembers
  };

  // Where the next value goes: the root, the next array element or the member just named.
  Json& Slot() {
    if (frames_.empty()) return root_;
    Frame& frame = frames_.back();
    if (frame.value->is_array()) {
      auto& elements = frame.value->template get_ref<typename Json::array_t&>();
      elements.emplace_back();
      return elements.back();
    }
    return *slot_;
  }
  Json& Member(Frame& frame, string_t&& name) {
    if constexpr (kOrdered) {
      auto& members = frame.read;
      std::size_t found = members.size();
      if (members.size() <= kScannedMembers) {
        for (std::size_t i = 0; i < members.size(); ++i) {
          if (members[i].first == name) found = i;
        }
      } else {
        if (frame.members.empty()) {
          for (std::size_t i = 0; i < members.size(); ++i) frame.members.emplace(members[i].first, i);
        }
        auto [it, added] = frame.members.emplace(name, members.size());
        if (!added) found = it->second;
      }
      if (found < members.size()) {
        NoteRepeated();
        return members[found].second = Json();
      }
      members.emplace_back(std::move(name), Json());
      return members.back().second;
    } else {
      auto& object = frame.value->template get_ref<typename Json::object_t&>();
      if (object.count(name) != 0) NoteRepeated();
      return object[std::move(name)] = Json();
    }
  }
  void NoteRepeated() {
    if (repeated_) repeated_->push_back(Path());
  }
  template <typename T>
  bool Add(T&& value) {
    Slot() = Json(std::forward<T>(value));
    Advance();
    return true;
  }
  bool Open(typename Json::value_t type) {
    if (frames_.size() == maxDepth_) return false;  // ParseJson says where
    Json& value = Slot();
    value = Json(type);
    frames_.push_back({&value, 0, {}, {}, {}});
    return true;
  }
  bool Close() {
    if constexpr (kOrdered) {
      Frame& frame = frames_.back();
      if (frame.value->is_object()) {
        auto& members = static_cast<typename Json::object_t::Container&>(
            frame.value->template get_ref<typename Json::object_t&>());
        members.reserve(frame.read.size());
        for (auto& [name, value] : frame.read) members.emplace_back(std::move(name), std::move(value));
      }
    }
    frames_.pop_back();
    Advance();
    return true;
  }
  // After each whole value: the next array element has the next index.
  void Advance() {
    if (!frames_.empty() && frames_.back().value->is_array()) ++frames_.back().index;
  }
  std::string Path() const {
    std::string pointer;
    for (const Frame& frame : frames_) {
      if (frame.value->is_array()) {
        AppendPointer(pointer, frame.index);
      } else {
        AppendPointer(pointer, frame.key);
      }
    }
    return pointer;
  }
  // The library's explanation without its "[json.exception...] parse error at line 1, column 7: ".
  static std::string Explanation(const std::string& what) {
    std::string text = what;
    if (auto bracket = text.find("] "); bracket != std::string::npos) text = text.substr(bracket + 2);
    if (auto column = text.find("column "); column != std::string::npos) {
      if (auto colon = text.find(": ", column); colon != std::string::npos) text = text.substr(colon + 2);
    }
    return text;
  }

  Json& root_;
  std::string_view text_;
  std::size_t maxDepth_;
  JsonError& error_;
  std::vector<Frame> frames_;
  Json* slot_ = nullptr;
  std::vector<std::string>* repeated_;
};
}  // namespace detail

// Parses `text` when it nests at most `maxDepth` levels; otherwise, or when it is malformed or
// holds a number beyond the double range, returns nothing and fills `error`. Never throws on the
// text (only std::bad_alloc can leave it). A member name repeated in an object keeps its last
// value; `repeatedNames`, when given, receives the JSON pointer of each repetition (a reader that
// must not drop a value unnoticed, such as a save record, treats them as damage).
template <typename Json = nlohmann::json>
std::optional<Json> ParseJson(std::string_view text, std::size_t maxDepth, JsonError& error,
                              std::vector<std::string>* repeatedNames = nullptr) {
  auto refuse = [&] {
    if (JsonDepth depth = MeasureJsonDepth(text, maxDepth); depth.depth > maxDepth) {
      error = {"", "nesting deeper than " + std::to_string(maxDepth) + " levels at " + detail::Position(text, depth.offset)};
    }
    return std::nullopt;
  };
  Json root;
  detail::GuardedSax<Json> sax(root, text, maxDepth, error, repeatedNames);
  try {
    if (!Json::sax_parse(text, &sax)) return refuse();
  } catch (const typename Json::exception& e) {
    // Not expected from the parser itself (every refusal goes through parse_error); kept so that a
    // library change can never turn into an uncaught exception.
    error = {"", e.what()};
    return refuse();
  }
  return root;
}

}  // namespace pv
