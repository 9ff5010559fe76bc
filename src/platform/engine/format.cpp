/*
 * Fills numbered placeholders in one pass over the pattern; inserted text is not scanned again, so
 * an argument that contains {0} stays as it is.
 */
#include "platform/engine/format.h"

namespace pv::detail {

std::string FormatStrings(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = pattern.find('}', i);
      // With one argument, {0} is replaced, while {1}, {x} and {} fall through and are copied
      // character by character.
      if (close != std::string_view::npos && close > i + 1) {
        size_t index = 0;
        bool numeric = true;
        for (size_t j = i + 1; j < close; ++j) {
          if (pattern[j] < '0' || pattern[j] > '9') { numeric = false; break; }
          index = index * 10 + size_t(pattern[j] - '0');
        }
        if (numeric && index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace pv::detail
