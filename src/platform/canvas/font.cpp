#include "platform/canvas/font.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>

#include "platform/engine/log.h"

namespace pv::canvas {

namespace {
// Rendered lines kept per font before the cache starts over (texts that change every frame, such
// as timers, would otherwise pile up).
constexpr size_t kMaxCachedLines = 512;
// Proportions of the placeholder boxes drawn for an unusable font.
constexpr float kPlaceholderAdvance = 0.6f;
constexpr float kPlaceholderLineHeight = 1.2f;
}  // namespace

Font::Font(std::filesystem::path path) : path_(std::move(path)) {}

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

TextureRef Font::Render(std::string_view line, int pixelSize) const {
  TTF_Font* font = Open(pixelSize);
  if (!font || line.empty()) return nullptr;
  auto key = std::make_pair(pixelSize, std::string(line));
  if (auto it = rendered_.find(key); it != rendered_.end()) return it->second;
  if (rendered_.size() >= kMaxCachedLines) rendered_.clear();

  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.second.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return nullptr;
  std::vector<std::uint8_t> pixels(size_t(rgba->w) * size_t(rgba->h) * 4);
  auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    std::copy_n(rows + size_t(y) * size_t(rgba->pitch), size_t(rgba->w) * 4, pixels.begin() + size_t(y) * size_t(rgba->w) * 4);
  }
  auto texture = std::make_shared<const Texture>(rgba->w, rgba->h, std::move(pixels), "text:" + key.second);
  SDL_FreeSurface(rgba);
  rendered_.emplace(std::move(key), texture);
  return texture;
}

std::shared_ptr<const Font> FontLibrary::Get(const std::filesystem::path& path) {
  auto& font = fonts_[path];
  if (!font) font = std::make_shared<const Font>(path);
  return font;
}

}  // namespace pv::canvas
