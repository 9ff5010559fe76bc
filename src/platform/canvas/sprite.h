// Sprites: named regions of PNG atlases. An atlas is a PNG with a description file next to it
// ("ui.png" and "ui.atlas.json") that names its regions in pixels, measured from the picture's
// top-left corner as image editors show them:
//   { "sprites": { "coin": [128, 0, 32, 32],
//                  "button": { "rect": [0, 0, 128, 64], "border": [24, 24, 24, 24] } } }
// The object form gives the region a border (left, bottom, right, top, in pixels) for sliced
// images, which keep it at its size when they stretch.
// A missing atlas, file or region is reported in the log, naming what was missing, once, and a
// magenta and black checkered placeholder stands in for it so the gap shows on screen.
// An atlas picture is decoded when the renderer first reads its pixels, never in a headless run;
// one whose header reads but whose pixels do not decode is logged then and drawn magenta.
// Depends on stb_image, SDL file streams and nlohmann-json.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas/draw_list.h"
#include "platform/canvas/geometry.h"
#include "platform/canvas/nine_slice.h"

namespace pv::canvas {

struct Sprite {
  std::string name;                       // "atlas/region"
  TextureRef texture;  // the atlas picture
  Rect uv;                                // the region in texture coordinates (origin bottom-left)
  Vec2 size{0, 0};                        // the region in pixels
  bool placeholder = false;
  SpriteBorder border;                    // none: a sliced image of it stretches as a simple one
};

class SpriteLibrary {
 public:
  // Atlases are looked up as <root>/<atlas>.png with <root>/<atlas>.atlas.json.
  explicit SpriteLibrary(std::filesystem::path root = "assets/sprites");
  // Looks further atlases up under another folder (the content's).
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

  // The region of the atlas, or the placeholder (logged once per missing name).
  std::shared_ptr<const Sprite> Get(std::string_view atlas, std::string_view region);
  // The region of the atlas, or nullptr when the atlas has none (nothing is logged for the region;
  // an atlas that cannot be read is logged once, as by Get).
  std::shared_ptr<const Sprite> TryGet(std::string_view atlas, std::string_view region);
  // By reference "atlas/region".
  std::shared_ptr<const Sprite> Find(std::string_view reference);
  static std::shared_ptr<const Sprite> Placeholder();

 private:
  struct Atlas {
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
    bool loaded = false;
  };
  Atlas& Load(const std::string& name);
  std::shared_ptr<const Sprite> Missing(const std::string& what);

  std::filesystem::path root_;
  std::map<std::string, Atlas, std::less<>> atlases_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> missing_;
};

// A texture of the PNG file: its size read now, its pixels decoded when first asked for (a headless
// run never decodes them). Returns nullptr and sets `error` when the file cannot be read or is no
// picture.
TextureRef OpenPng(const std::filesystem::path& path, std::string& error);

// Reads a whole regular file (ReadRegularFile: a folder, a FIFO or a device at the path is refused,
// never waited on). Returns false and sets `error` when it cannot.
bool ReadFile(const std::filesystem::path& path, std::string& bytes, std::string& error);

}  // namespace pv::canvas
