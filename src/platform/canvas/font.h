// Fonts for text labels: a TrueType file, mapped once, opened through SDL2_ttf at the pixel sizes
// asked for, text measured, and single characters rendered into white-on-transparent bitmaps
// (tinted when drawn) for the glyph atlas, which keeps them.
// The default font is Debian's DejaVu Sans Bold, found by path; a setting may name another.
// A font whose file cannot be opened is reported once, naming the file, and draws every character
// as a solid box instead, so the missing text still shows where it belongs.
// Depends on SDL2_ttf.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/math.h"

typedef struct _TTF_Font TTF_Font;

namespace pv::canvas {

class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Opens lazily, at the first measure or render.
  explicit Font(std::filesystem::path path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // False once opening failed (the placeholder boxes are drawn then).
  bool usable() const;

  // The size of one line of text at a pixel size, in pixels.
  Vec2 Measure(std::string_view line, int pixelSize) const;
  // Distance between the baselines of two lines, in pixels.
  float LineHeight(int pixelSize) const;

  struct GlyphBitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // white, the coverage in alpha; rows top first
    float offsetX = 0;               // the bitmap's left edge from the pen position
    float advance = 0;               // how far the pen moves after the character
  };
  // One character as tall as a line, its top at the line's top; false for an unusable font or a
  // character the font cannot render.
  bool RenderGlyph(char32_t character, int pixelSize, GlyphBitmap& out) const;
  // The kerning between two characters, in pixels (added to the pen before the second).
  float Kerning(char32_t previous, char32_t character, int pixelSize) const;

  // Unique per font for the life of the process (glyphs are kept by it).
  std::uint64_t id() const { return id_; }

 private:
  TTF_Font* Open(int pixelSize) const;

  std::filesystem::path path_;
  std::uint64_t id_;
  class MappedFile;
  mutable std::unique_ptr<MappedFile> file_;  // mapped at the first open; every size reads from it
  mutable std::map<int, TTF_Font*> sizes_;
  mutable bool failed_ = false;
};

// The fonts in use, by path; the default one can be changed by a setting.
// The characters of UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
void DecodeUtf8(std::string_view text, std::u32string& out);

class FontLibrary {
 public:
  explicit FontLibrary(std::filesystem::path defaultPath = Font::kDefaultPath) : defaultPath_(std::move(defaultPath)) {}
  void SetDefaultPath(std::filesystem::path path) { defaultPath_ = std::move(path); }
  std::shared_ptr<const Font> Default() { return Get(defaultPath_); }
  std::shared_ptr<const Font> Get(const std::filesystem::path& path);

 private:
  std::filesystem::path defaultPath_;
  std::map<std::filesystem::path, std::shared_ptr<const Font>> fonts_;
};

}  // namespace pv::canvas
