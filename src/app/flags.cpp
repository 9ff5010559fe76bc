#include "app/flags.h"

#include <charconv>

namespace palvex::app {

namespace {
bool ParseInt(const std::string& text, std::int64_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::optional<Flags> ParseFlags(const std::vector<std::string>& args, std::string& error) {
  Flags flags;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--headless") {
      flags.headless = true;
    } else if (arg == "--frames") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!ParseInt(*v, flags.frames) || flags.frames < 0) {
        error = "--frames expects a whole number of frames, got '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--data-dir") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      flags.dataDirectory = *v;
    } else {
      error = "unknown flag '" + arg + "'";
      return std::nullopt;
    }
  }
  return flags;
}

std::string Usage() {
  return "usage: palvex [--headless] [--frames N] [--data-dir DIR]\n"
         "  --headless      run without a window, on a virtual clock of 1/60 s per frame\n"
         "  --frames N      stop after N frames\n"
         "  --data-dir DIR  where saves, preferences and logs go (default: the per-user data folder)\n";
}

}  // namespace palvex::app
