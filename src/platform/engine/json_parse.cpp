/*
 * Helpers around the guarded JSON parse: they word refusals, extend JSON pointers and locate
 * trouble in the raw text. The depth scan and the line count each walk the bytes once without
 * building a value, so they also work on text the parser refused.
 */
#include "platform/engine/json_parse.h"

#include <algorithm>

namespace pv {

std::string Describe(std::string_view file, const JsonError& error) {
  return std::string(file) + ": " + (error.path.empty() ? "/" : error.path) + ": " + error.message;
}

void AppendPointer(std::string& pointer, std::string_view token) {
  pointer += '/';
  // One pass over the token, so the '~' of an added "~1" is not escaped again: "a/~" appends
  // "/a~1~0".
  for (char c : token) {
    if (c == '~') {
      pointer += "~0";
    } else if (c == '/') {
      pointer += "~1";
    } else {
      pointer += c;
    }
  }
}

void AppendPointer(std::string& pointer, std::size_t index) {
  pointer += '/';
  pointer += std::to_string(index);
}

JsonDepth MeasureJsonDepth(std::string_view text, std::size_t limit) {
  JsonDepth result;
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the string
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return {depth, i};
      result.depth = std::max(result.depth, depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The depth test keeps a stray closer from wrapping the unsigned count. Bracket kinds are
      // not matched: "[}" returns to 0.
      --depth;
    }
  }
  return result;
}

namespace detail {

std::string Position(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, column = 1;
  // Columns count bytes, so a two-byte UTF-8 character advances the column by 2.
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace detail
}  // namespace pv
