// The palvex program: parses flags, builds the engine (headless or windowed) and runs the loop.
#include <cstdio>
#include <string>
#include <vector>

#include "app/flags.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<palvex::app::Flags> flags = palvex::app::ParseFlags(args, error);
  if (!flags) {
    std::fprintf(stderr, "palvex: %s\n%s", error.c_str(), palvex::app::Usage().c_str());
    return 2;
  }
  pv::EngineConfig config;
  config.headless = flags->headless;
  config.dataDirectory = flags->dataDirectory;
  pv::Engine engine(config);
  engine.Run(flags->frames);
  pv::log::Info("palvex: clean shutdown after " + std::to_string(engine.time().frameCount) + " frames");
  return 0;
}
