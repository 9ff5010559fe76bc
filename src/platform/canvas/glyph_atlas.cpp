#include "platform/canvas/glyph_atlas.h"

#include <algorithm>
#include <string>

namespace pv::canvas {

namespace {
// The white block in each page's top-left corner, and the transparent gap kept around every glyph so
// that filtering never reaches a neighbour.
constexpr int kWhite = 4;
constexpr int kGap = 1;
}  // namespace

GlyphAtlas::Page& GlyphAtlas::OpenPage() {
  // White everywhere, transparent but for the solid block: filtering at a glyph's edge then fades
  // its alpha without darkening it.
  std::vector<std::uint8_t> pixels(size_t(kPageSize) * kPageSize * 4, 255);
  for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 0;
  for (int y = 0; y < kWhite; ++y) {
    for (int x = 0; x < kWhite; ++x) pixels[(size_t(y) * kPageSize + size_t(x)) * 4 + 3] = 255;
  }
  Page& page = pages_.emplace_back();
  page.texture = std::make_shared<Texture>(kPageSize, kPageSize, std::move(pixels), "glyphs:" + std::to_string(pages_.size()));
  page.x = kWhite + kGap;
  page.shelfHeight = kWhite;
  return page;
}

GlyphAtlas::Page& GlyphAtlas::Place(int width, int height, int& x, int& y) {
  if (pages_.empty()) OpenPage();
  Page* page = &pages_.back();
  if (page->x + width > kPageSize) {  // the next shelf, under the open one
    page->shelfY += page->shelfHeight + kGap;
    page->x = 0;
    page->shelfHeight = 0;
  }
  if (page->shelfY + height > kPageSize) page = &OpenPage();
  x = page->x;
  y = page->shelfY;
  page->x += width + kGap;
  page->shelfHeight = std::max(page->shelfHeight, height);
  return *page;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(const Font& font, int pixelSize, char32_t character) {
  Key key{font.id(), pixelSize, character};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  Font::GlyphBitmap bitmap;
  if (!font.RenderGlyph(character, pixelSize, bitmap)) return nullptr;
  Glyph glyph;
  glyph.offsetX = bitmap.offsetX;
  glyph.advance = bitmap.advance;
  bool visible = false;
  for (size_t alpha = 3; alpha < bitmap.rgba.size() && !visible; alpha += 4) visible = bitmap.rgba[alpha] != 0;
  // A glyph larger than a page (a huge size) cannot be packed; it shows as nothing but keeps its advance.
  if (visible && bitmap.width <= kPageSize && bitmap.height <= kPageSize) {
    int x = 0, y = 0;
    Page& page = Place(bitmap.width, bitmap.height, x, y);
    page.texture->WritePixels(x, y, bitmap.width, bitmap.height, bitmap.rgba.data(), size_t(bitmap.width) * 4);
    constexpr float s = kPageSize;
    glyph.page = page.texture;
    glyph.uv = {float(x) / s, 1 - float(y + bitmap.height) / s, float(bitmap.width) / s, float(bitmap.height) / s};
    glyph.size = {float(bitmap.width), float(bitmap.height)};
  }
  return &glyphs_.emplace(key, std::move(glyph)).first->second;
}

SolidFill GlyphAtlas::solid() {
  if (pages_.empty()) OpenPage();
  constexpr float s = kPageSize;
  return {pages_.front().texture, {kWhite * 0.5f / s, 1 - kWhite * 0.5f / s}};
}

void GlyphAtlas::BeginFrame() {
  if (pages_.size() <= kMaxPages) return;
  glyphs_.clear();
  pages_.clear();
  ++generation_;
}

}  // namespace pv::canvas
