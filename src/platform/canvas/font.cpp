#include "platform/canvas/font.h"

#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/engine/log.h"

namespace pv::canvas {

namespace {
// Proportions of the placeholder boxes drawn for an unusable font.
constexpr float kPlaceholderAdvance = 0.6f;
constexpr float kPlaceholderLineHeight = 1.2f;
}  // namespace

// The font's file, mapped read-only: FreeType reads only the tables and glyphs it needs, and every
// pixel size opens from the same pages.
class Font::MappedFile {
 public:
  // Maps `path`; on failure says why in `error` and stays empty. Never waits on what it opens (a
  // FIFO in place of the file).
  MappedFile(const std::filesystem::path& path, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      error = std::strerror(errno);
      return;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0) {
      error = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
      error = "not a regular file";
    } else if (status.st_size <= 0 || std::uintmax_t(status.st_size) > kLimit) {
      error = status.st_size <= 0 ? "empty file" : "larger than 256 MiB";
    } else {
      void* data = ::mmap(nullptr, std::size_t(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (data == MAP_FAILED) {
        error = std::strerror(errno);
      } else {
        data_ = data;
        size_ = std::size_t(status.st_size);
      }
    }
    ::close(fd);
  }
  ~MappedFile() {
    if (data_) ::munmap(data_, size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool mapped() const { return data_ != nullptr; }
  // A new SDL stream over the pages, for one TTF_Font to own.
  SDL_RWops* Stream() const { return SDL_RWFromConstMem(data_, int(size_)); }

 private:
  // SDL's memory streams count in int.
  static constexpr std::uintmax_t kLimit = std::uintmax_t(256) << 20;
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

Font::Font(std::filesystem::path path) : path_(std::move(path)) {
  // Ids start at 1 and are not reused, so two fonts made from the same path still differ.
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
  // Mapped once, and every size opens from memory: opened from the file, each size read it again in
  // hundreds of small seeks and reads.
  if (!file_) {
    std::string error;
    file_ = std::make_unique<MappedFile>(path_, error);
    if (!file_->mapped()) {
      failed_ = true;
      log::Error("Font: cannot open the font " + path_.string() + ": " + error + "; drawing placeholder boxes");
      return nullptr;
    }
  }
  TTF_Font* font = TTF_OpenFontRW(file_->Stream(), 1, pixelSize < 1 ? 1 : pixelSize);
  if (!font) {
    failed_ = true;
    log::Error("Font: cannot open the font " + path_.string() + ": " + TTF_GetError() + "; drawing placeholder boxes");
    return nullptr;
  }
  // Game text is large, and unhinted outlines measure and draw several times faster than running
  // the font's hinting program for every glyph of every size.
  TTF_SetFontHinting(font, TTF_HINTING_NONE);
  sizes_[pixelSize] = font;
  return font;
}

// Any size would do for the test; the handle opened here stays cached for later use at 16 pixels.
bool Font::usable() const { return Open(16) != nullptr; }

Vec2 Font::Measure(std::string_view line, int pixelSize) const {
  TTF_Font* font = Open(pixelSize);
  // With the placeholder proportions, "abc" at 10 pixels measures 3 * 0.6 * 10 = 18 wide and 1.2 *
  // 10 = 12 high.
  if (!font) return {float(line.size()) * kPlaceholderAdvance * float(pixelSize), LineHeight(pixelSize)};
  // The pen's walk as a label draws it, glyph advances and kerning, so text is exactly as wide as
  // it was measured.
  std::u32string characters;
  DecodeUtf8(line, characters);
  float pen = 0;
  for (size_t k = 0; k < characters.size(); ++k) {
    if (k > 0) pen += Kerning(characters[k - 1], characters[k], pixelSize);
    int advance = 0;
    // A character whose metrics cannot be read adds no advance, though kerning with its neighbours
    // is still asked for.
    if (TTF_GlyphMetrics32(font, characters[k], nullptr, nullptr, nullptr, nullptr, &advance) == 0) pen += float(advance);
  }
  return {pen, float(TTF_FontHeight(font))};
}

float Font::LineHeight(int pixelSize) const {
  TTF_Font* font = Open(pixelSize);
  return font ? float(TTF_FontLineSkip(font)) : kPlaceholderLineHeight * float(pixelSize);
}

// Rendered in white, so a vertex colour can tint the glyph. On false, out is left untouched,
// because it is written only after the last step that can fail.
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
    // Copies row by row because the surface's pitch may be wider than width * 4 bytes, while
    // out.rgba is tightly packed.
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
  // operator[] leaves an empty slot for a new path, filled on the next line; later calls with that
  // path share the same Font and its opened sizes.
  auto& font = fonts_[path];
  if (!font) font = std::make_shared<const Font>(path);
  return font;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length, with 0 for a byte that cannot start one.
    // For C3 A9 the length is 2, the lead keeps 3, and (3 << 6) | 0x29 gives U+00E9.
    int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    char32_t c = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
    bool valid = length > 0 && i + size_t(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + size_t(k)]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(valid ? c : U'\uFFFD');
    // A bad sequence skips one byte only, so decoding resumes at the next one: C3 41 gives U+FFFD
    // and then "A".
    i += valid ? size_t(length) : 1;
  }
}

}  // namespace pv::canvas
