// Fonts for text labels: a TrueType file opened through SDL2_ttf at the pixel sizes asked for, text
// measured and rendered into white-on-transparent bitmaps (tinted when drawn), rendered lines cached.
// The default font is Debian's DejaVu Sans Bold, found by path; a setting may name another.
// A font whose file cannot be opened is reported once, naming the file, and draws every character
// as a solid box instead, so the missing text still shows where it belongs.
// Depends on SDL2_ttf.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/canvas/draw_list.h"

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
  // One line of text in white on transparent; null for an empty line or an unusable font.
  TextureRef Render(std::string_view line, int pixelSize) const;

 private:
  TTF_Font* Open(int pixelSize) const;

  std::filesystem::path path_;
  mutable std::map<int, TTF_Font*> sizes_;
  mutable std::map<std::pair<int, std::string>, TextureRef, std::less<>> rendered_;
  mutable bool failed_ = false;
};

// The fonts in use, by path; the default one can be changed by a setting.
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
