/*
 * Reads a version from left to right, one dot-separated part at a time. The only successful exit
 * is a last part that brings the count to two, three or four; every break leads to the throw.
 */
#include "services/remote_config/app_version.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace palvex {

AppVersion AppVersion::Parse(std::string_view text) {
  AppVersion version;
  std::string_view rest = text;
  while (true) {
    std::string_view part = rest.substr(0, rest.find('.'));
    int number = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // The number must fill its whole part: "1.2b" stops at the b, "1.2." leaves an empty part, and
    // a value too large for int sets the error.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || number < 0) break;
    version.components.push_back(number);
    if (part.size() == rest.size()) {
      if (version.components.size() >= 2 && version.components.size() <= 4) return version;
      break;
    }
    rest.remove_prefix(part.size() + 1);
  }
  throw std::invalid_argument("AppVersion::Parse(): '" + std::string(text) +
                              "' is not a version of two to four dot-separated non-negative numbers");
}

}  // namespace palvex
