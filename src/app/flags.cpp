/*
 * Turns the argument list into a Flags in one pass from left to right, starting from the defaults
 * and stopping at the first problem with a message in the caller's string. Rules that tie two
 * flags together wait until the pass is over, so the order of flags on the command line does not
 * matter. When a flag is repeated, the last value wins. The program prints the message followed by
 * the usage text and exits with 2.
 */
#include "app/flags.h"

#include <charconv>

#include "platform/sdk/http/http.h"

namespace palvex::app {

namespace {
// The whole text must be one decimal number: "12x" stops at the x and fails the end test, while
// empty text, a leading space or plus sign, and a number beyond 64 bits fail too. A minus sign
// passes, so callers check the range themselves.
bool ParseInt(const std::string& text, std::int64_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::optional<Flags> ParseFlags(const std::vector<std::string>& args, std::string& error) {
  Flags flags;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as this flag's value and moves the loop's index onto it, so the loop
    // does not read it again as a flag. Call it once per flag. Whatever follows is taken, even
    // text that starts with "--".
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
      // Zero is accepted but negatives are not, so the default of -1, which means no limit, comes
      // only from leaving the flag out.
      if (!ParseInt(*v, flags.frames) || flags.frames < 0) {
        error = "--frames expects a whole number of frames, got '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--data-dir") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      flags.dataDirectory = *v;
    } else if (arg == "--window") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      size_t x = v->find('x');
      std::int64_t w = 0, h = 0;
      // For "800x600" the x is at 3, giving "800" and "600"; "800x600x2" fails because "600x2" is
      // not a number. The upper bound also makes both sizes fit an int.
      if (x == std::string::npos || !ParseInt(v->substr(0, x), w) || !ParseInt(v->substr(x + 1), h) || w < 64 ||
          h < 64 || w > 16384 || h > 16384) {
        error = "--window expects WIDTHxHEIGHT in points (64 to 16384 each), got '" + *v + "'";
        return std::nullopt;
      }
      flags.windowWidth = int(w);
      flags.windowHeight = int(h);
    } else if (arg == "--screenshot") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      flags.screenshotFile = *v;
    } else if (arg == "--scene") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      flags.scene = *v;
    } else if (arg == "--report-startup") {
      flags.reportStartup = true;
    } else if (arg == "--assets") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      flags.assetsDirectory = *v;
    } else if (arg == "--remote-config") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!pv::sdk::IsAllowedUrl(*v)) {
        error = "--remote-config expects an https address (or http to this machine), got '" + *v + "'";
        return std::nullopt;
      }
      flags.remoteConfigUrl = *v;
    } else if (arg == "--validate") {
      flags.validate = true;
    } else if (arg == "--stamp") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      flags.stampFile = *v;
    } else {
      error = "unknown flag '" + arg + "'";
      return std::nullopt;
    }
  }
  // Without --frames the count is still -1, so this one test catches both a missing count and a
  // count of 0, where there is no last frame to write.
  if (!flags.screenshotFile.empty() && (flags.headless || flags.frames < 1)) {
    error = "--screenshot needs a window and --frames N (the last frame is written)";
    return std::nullopt;
  }
  if (!flags.stampFile.empty() && !flags.validate) {
    error = "--stamp goes with --validate (it records content that passed)";
    return std::nullopt;
  }
  return flags;
}

// The defaults in this text, such as 540x960, are typed by hand, so change them together with
// those in Flags.
std::string Usage() {
  return "usage: palvex [--headless] [--frames N] [--data-dir DIR] [--window WxH] [--screenshot FILE]\n"
         "              [--report-startup] [--assets DIR] [--scene NAME] [--remote-config URL]\n"
         "              [--validate [--stamp FILE]]\n"
         "  --headless      run without a window, on a virtual clock of 1/60 s per frame\n"
         "  --frames N      stop after N frames\n"
         "  --data-dir DIR  where saves, preferences and logs go (default: the per-user data folder)\n"
         "  --window WxH    window size in points (default 540x960)\n"
         "  --screenshot FILE  write a PNG of the last frame (windowed, with --frames N)\n"
         "  --report-startup   log when each scene starts, the loading screen is first drawn and the UI\n"
         "                     scene runs its first frame (time since start, peak memory)\n"
         "  --assets DIR    the content folder (default: assets in the working directory, else beside\n"
         "                  the program or in a folder above it)\n"
         "  --scene NAME    open this scene of the project first instead of the first of its list\n"
         "  --remote-config URL  fetch the remote configuration from URL (https, or http to this\n"
         "                  machine) instead of the address in its settings\n"
         "  --validate      check every scene, template and settings asset, print each problem, exit 1 if any\n"
         "  --stamp FILE    with --validate: record content without problems in FILE; a start finding\n"
         "                  ContentChecked.txt beside the program holding its content skips its own check\n";
}

}  // namespace palvex::app
