// The one way text from outside (content, save records, preferences, remote values, replies,
// queue files) becomes JSON: a guarded parse that never throws and never recurses with the depth
// of the text.
//   - Nesting deeper than the caller's limit is refused by a flat scan of the text BEFORE parsing,
//     so neither the parser nor any later copy, comparison or destruction of the value can run
//     deep on a hostile file.
//   - A number beyond the double range (1e400) is refused with the JSON path where it stands.
//   - Malformed text is refused with its line and column.
// Every refusal is a JsonError; Describe() turns it into "file: path: message".
// Does not: read files, judge what the values mean (a member reader checks its own ranges), or
// refuse numbers below the double range (1e-320 parses as a subnormal; readers decide).
// Depends on nlohmann-json.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

// Builds the value like nlohmann's own DOM parser while keeping the JSON path of the value being
// read, so that a refusal inside the parse can say where it happened.
template <typename Json>
class PathTrackingSax {
 public:
  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  PathTrackingSax(Json& root, std::string_view text, JsonError& error) : dom_(root, true), text_(text), error_(error) {}

  bool null() { return Value(dom_.null()); }
  bool boolean(bool value) { return Value(dom_.boolean(value)); }
  bool number_integer(number_integer_t value) { return Value(dom_.number_integer(value)); }
  bool number_unsigned(number_unsigned_t value) { return Value(dom_.number_unsigned(value)); }
  bool number_float(number_float_t value, const string_t& text) { return Value(dom_.number_float(value, text)); }
  bool string(string_t& value) { return Value(dom_.string(value)); }
  bool binary(binary_t& value) { return Value(dom_.binary(value)); }
  bool start_object(std::size_t size) {
    frames_.push_back({false, 0, {}});
    return dom_.start_object(size);
  }
  bool key(string_t& name) {
    frames_.back().key = name;
    return dom_.key(name);
  }
  bool end_object() {
    frames_.pop_back();
    return Value(dom_.end_object());
  }
  bool start_array(std::size_t size) {
    frames_.push_back({true, 0, {}});
    return dom_.start_array(size);
  }
  bool end_array() {
    frames_.pop_back();
    return Value(dom_.end_array());
  }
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
  struct Frame {
    bool array;
    std::size_t index;
    std::string key;
  };
  // After each whole value: the next array element has the next index.
  bool Value(bool result) {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return result;
  }
  std::string Path() const {
    std::string pointer;
    for (const Frame& frame : frames_) {
      pointer += '/';
      if (frame.array) {
        pointer += std::to_string(frame.index);
        continue;
      }
      for (char c : frame.key) {
        if (c == '~') {
          pointer += "~0";
        } else if (c == '/') {
          pointer += "~1";
        } else {
          pointer += c;
        }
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

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::string_view text_;
  JsonError& error_;
  std::vector<Frame> frames_;
};
}  // namespace detail

// Parses `text` when it nests at most `maxDepth` levels; otherwise, or when it is malformed or
// holds a number beyond the double range, returns nothing and fills `error`. Never throws on the
// text (only std::bad_alloc can leave it).
template <typename Json = nlohmann::json>
std::optional<Json> ParseJson(std::string_view text, std::size_t maxDepth, JsonError& error) {
  if (JsonDepth depth = MeasureJsonDepth(text, maxDepth); depth.depth > maxDepth) {
    error = {"", "nesting deeper than " + std::to_string(maxDepth) + " levels at " + detail::Position(text, depth.offset)};
    return std::nullopt;
  }
  Json root;
  detail::PathTrackingSax<Json> sax(root, text, error);
  try {
    if (!Json::sax_parse(text, &sax)) return std::nullopt;
  } catch (const typename Json::exception& e) {
    // Not expected from the parser itself (every refusal goes through parse_error); kept so that a
    // library change can never turn into an uncaught exception.
    error = {"", e.what()};
    return std::nullopt;
  }
  return root;
}

}  // namespace pv
