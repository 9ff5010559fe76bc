// The glyph atlas: every character the canvas draws, rendered once per font and pixel size into
// shared pages (RGBA textures of kPageSize × kPageSize), so that a screen of text draws from one
// texture in a few batches instead of one texture and one draw per label. Every page keeps a small
// white block in its corner that solid-colour quads sample, so they batch with the text around
// them. Glyphs are packed shelf by shelf; a full page opens the next. When more than kMaxPages are
// open at the start of a frame, every page starts over (texts that change every frame in many sizes
// would otherwise pile up), and glyphs are rendered again as they are asked for.
// Not here: where glyphs go on the screen (text labels lay them out).
// Depends on fonts and the renderer's textures.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/canvas/draw_list.h"
#include "platform/canvas/font.h"

namespace pv::canvas {

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 512;
  static constexpr size_t kMaxPages = 4;

  struct Glyph {
    TextureRef page;     // null: nothing to draw (a space)
    Rect uv;             // where the glyph is on its page
    Vec2 size{0, 0};     // pixels; as tall as a line, its top at the line's top
    float offsetX = 0;   // the bitmap's left edge from the pen position
    float advance = 0;   // how far the pen moves after it
  };

  // A character of a font at a pixel size, rendered into a page the first time it is asked for;
  // null when the font cannot render it. Valid until the atlas starts over (generation()).
  const Glyph* Find(const Font& font, int pixelSize, char32_t character);
  // The white block of the first page, for solid colour.
  SolidFill solid();
  // Called once a frame before anything is drawn: starts over when too many pages are open.
  void BeginFrame();

  size_t pageCount() const { return pages_.size(); }
  // Counts the times the atlas started over: glyphs found before the last start are gone.
  std::uint64_t generation() const { return generation_; }

 private:
  struct Key {
    std::uint64_t font;
    int pixelSize;
    char32_t character;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<std::uint64_t>()(k.font * 0x9E3779B97F4A7C15ull ^ (std::uint64_t(k.pixelSize) << 32 | k.character));
    }
  };
  struct Page {
    std::shared_ptr<Texture> texture;
    int x = 0, shelfY = 0, shelfHeight = 0;  // the open shelf and how far it is filled
  };
  Page& OpenPage();
  // Finds room for a width × height block; returns its page and top-left corner.
  Page& Place(int width, int height, int& x, int& y);

  std::vector<Page> pages_;
  std::unordered_map<Key, Glyph, KeyHash> glyphs_;  // nodes: a glyph stays where it is as others come
  std::uint64_t generation_ = 0;
};

}  // namespace pv::canvas
