// Content files: any text as a template, settings or scene file, read over the game's own content
// (so references to its templates, settings and sprites resolve) with every component and settings
// type of the game and its libraries known. Loading never crashes or hangs, and every problem is a
// ContentError naming file, JSON path and message; no other exception leaves the loader.
// Run from the repository root (the content is read from "assets", or $PALVEX_FUZZ_ASSETS).
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/assets/content.h"
#include "platform/canvas/canvas_content.h"

namespace {

// A content root whose folders are the game's, but for scenes/, which holds the input alone.
const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    const char* assets = std::getenv("PALVEX_FUZZ_ASSETS");
    std::filesystem::path real = std::filesystem::absolute(assets ? assets : "assets");
    std::filesystem::path root = palvex::fuzz::Scratch() / "content";
    std::filesystem::create_directories(root / "scenes");
    for (const auto& entry : std::filesystem::directory_iterator(real)) {
      if (entry.path().filename() != "scenes") std::filesystem::create_symlink(entry.path(), root / entry.path().filename());
    }
    return root;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pv::Engine& engine = palvex::fuzz::TheEngine();
  palvex::fuzz::WriteFile(Root() / "scenes" / "FuzzInput.json", palvex::fuzz::Text(data, size));
  pv::assets::Content content(engine, Root());
  pv::canvas::UseContent(engine, content);
  try {
    content.Preload("scenes/FuzzInput.json");
  } catch (const pv::assets::ContentError&) {
  }
  return 0;
}
