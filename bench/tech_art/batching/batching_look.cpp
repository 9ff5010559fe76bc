// Opens a window on a crate yard of 2000 cubes (crate_yard.h), batches it and writes a PNG of the
// third frame: batching_look FILE [--unbatched]. Run from the repository root under a display.
#include <cstdio>
#include <filesystem>
#include <string>

#include "crate_yard.h"
#include "platform/render/render_system.h"
#include "platform/render/window_system.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: batching_look FILE.png [--unbatched]\n");
    return 2;
  }
  const bool batch = !(argc > 2 && std::string(argv[2]) == "--unbatched");
  pv::EngineConfig config;
  config.headless = false;
  config.dataDirectory = std::filesystem::temp_directory_path() / "palvex-batching-look";
  pv::Engine engine(config);
  std::string error;
  auto* window = pv::render::WindowSystem::Install(engine, {}, error);
  if (!window) {
    std::fprintf(stderr, "batching_look: no window: %s\n", error.c_str());
    return 1;
  }
  auto& batcher = palvex::bench::BuildCrateYard(engine, 2000);
  if (batch) batcher.Batch();
  window->CaptureFrame(3, argv[1]);
  engine.Run(3);
  std::printf("%s: %d draws, %zu merged meshes\n", argv[1], pv::render::RenderSystem::Get(engine).stats().draws,
              batcher.Patches().size());
  return window->captured() ? 0 : 1;
}
