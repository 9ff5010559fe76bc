#include "platform/canvas/font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace pv::canvas {

namespace {
// Proportions of the placeholder boxes drawn for an unusable font.
constexpr float kPlaceholderAdvance = 0.6f;
constexpr float kPlaceholderLineHeight = 1.2f;
}  // namespace

Font::Font(std::filesystem::path path) : path_(std::move(path)) {
  static std::uint64_t next = 1;
  id_ = next++;
}

Font::~Font() {
  for (auto& [size, font] : sizes_) TTF_CloseFont(font);
}

TTF_Font* Font::Open(int pixelSize) const {
  if (failed_) return nullptr;
  if (auto it = sizes_.find(pixelSize); it != sizes_.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    failed_ = true;
    log::Error(std::string("Font: cannot start the font renderer: ") + TTF_GetError() + "; drawing placeholder boxes");
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(path_.string().c_str(), pixelSize < 1 ? 1 : pixelSize);
  if (!font) {
    failed_ = true;
    log::Error("Font: cannot open the font " + path_.string() + ": " + TTF_GetError() + "; drawing placeholder boxes");
    return nullptr;
  }
  sizes_[pixelSize] = font;
  return font;
}

bool Font::usable() const { return Open(16) != nullptr; }

Vec2 Font::Measure(std::string_view line, int pixelSize) const {
  TTF_Font* font = Open(pixelSize);
  if (!font) return {float(line.size()) * kPlaceholderAdvance * float(pixelSize), LineHeight(pixelSize)};
  int w = 0, h = 0;
  std::string text(line);
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0, LineHeight(pixelSize)};
  return {float(w), float(TTF_FontHeight(font))};
}

float Font::LineHeight(int pixelSize) const {
  TTF_Font* font = Open(pixelSize);
  return font ? float(TTF_FontLineSkip(font)) : kPlaceholderLineHeight * float(pixelSize);
}

bool Font::RenderGlyph(char32_t character, int pixelSize, GlyphBitmap& out) const {
  TTF_Font* font = Open(pixelSize);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (!font || TTF_GlyphMetrics32(font, character, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, character, SDL_Color{255, 255, 255, 255});
  if (!surface) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return false;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
  auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    std::copy_n(rows + size_t(y) * size_t(rgba->pitch), size_t(rgba->w) * 4, out.rgba.begin() + size_t(y) * size_t(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  // The renderer starts the bitmap at the glyph's left edge when that lies left of the pen.
  out.offsetX = float(std::min(0, minX));
  out.advance = float(advance);
  return true;
}

float Font::Kerning(char32_t previous, char32_t character, int pixelSize) const {
  TTF_Font* font = Open(pixelSize);
  return font ? float(TTF_GetFontKerningSizeGlyphs32(font, previous, character)) : 0;
}

std::shared_ptr<const Font> FontLibrary::Get(const std::filesystem::path& path) {
  auto& font = fonts_[path];
  if (!font) font = std::make_shared<const Font>(path);
  return font;
}

}  // namespace pv::canvas
