// A text label: lines of text in a font, size and colour, aligned inside its rectangle; "\n" starts
// a new line. With `wrap` it also breaks lines at spaces to stay inside the rectangle's width (a
// word wider than that keeps a line of its own); with `bestFit` it shrinks the text, down to
// `minFontSize`, until it fits the rectangle (width and height), so a caption stays whole on every
// screen. Its preferred size (the longest line unwrapped, at `fontSize`, by the lines' height) lets
// layout groups and content-size fitters fit it. Labels do not take the pointer unless asked to,
// so a label over a button leaves the press to the button.
// Depends on graphics and fonts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/alignment.h"
#include "platform/canvas/font.h"
#include "platform/canvas/glyph_atlas.h"
#include "platform/canvas/graphic.h"

namespace pv::canvas {

class TextLabel : public Graphic {
 public:
  TextLabel() { raycastTarget = false; }

  std::shared_ptr<const Font> font;  // null: the canvas system's default font
  float fontSize = 32;               // canvas units
  Alignment alignment = Alignment::Center;
  bool wrap = false;     // break lines at spaces to stay inside the rectangle's width
  bool bestFit = false;  // shrink, down to minFontSize, until the text fits the rectangle
  float minFontSize = 0;  // with bestFit, canvas units; 0: half of fontSize

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  // Width of the longest line, in canvas units.
  float preferredWidth() const { return preferredSize().x; }
  Vec2 preferredSize() const override;
  void Populate(DrawList& list, const Rect& screen, Vec2 scale, Color color) const override;

  // How the text is set over a rectangle of `box` pixels at `pixelsPerUnit` (pixels per canvas
  // unit, the element's vertical scale on the screen): what Populate draws.
  struct Layout {
    int pixelSize = 0;
    std::vector<std::string> lines;
    Vec2 size{0, 0};  // of the block of lines, in pixels
    bool fits = true;  // the block lies inside the box
  };
  const Layout& LayoutIn(Vec2 box, float pixelsPerUnit) const;

  template <typename F>
  void VisitFields(F& f) {
    f("text", text_)("color", color)("fontSize", fontSize)("alignment", alignment)("font", font)("raycastTarget",
                                                                                              raycastTarget);
    f("wrap", wrap)("bestFit", bestFit)("minFontSize", minFontSize);
  }

 private:
  const Font& ResolvedFont() const;
  // The lines of the text at a pixel size, broken at spaces to stay within `maxWidth` pixels when wrapping.
  void SetLines(const Font& f, int pixelSize, float maxWidth, Layout& out) const;
  std::string text_;
  // The last measure, kept while text, size and font stay the same (layout asks every frame).
  mutable std::string measuredText_;
  mutable float measuredFontSize_ = -1;
  mutable const Font* measuredFont_ = nullptr;
  mutable Vec2 measured_{0, 0};
  // The last layout and what it was made for (the canvas asks every frame).
  struct LayoutKey {
    std::string text;
    const Font* font = nullptr;
    float fontSize = -1, minFontSize = 0, pixelsPerUnit = 0;
    bool wrap = false, bestFit = false;
    Vec2 box{-1, -1};
    bool operator==(const LayoutKey&) const = default;
  };
  mutable LayoutKey layoutKey_;
  mutable Layout layout_;
  mutable std::uint64_t layoutRevision_ = 0;  // renewed with each new layout
  // Where the last Populate put its glyphs, kept while the layout, the rectangle, the alignment and
  // the glyph atlas stay the same (the canvas draws every frame; finding and kerning each
  // character again was most of a still screen's frame).
  struct PlacedGlyph {
    const GlyphAtlas::Glyph* glyph;  // null: a placeholder box (no usable font)
    Rect screen;
  };
  struct PlacedKey {
    std::uint64_t layout = 0;
    Rect screen;
    Alignment alignment = Alignment::Center;
    std::uint64_t atlas = 0;
    bool operator==(const PlacedKey&) const = default;
  };
  void Place(const Layout& layout, const Rect& screen, GlyphAtlas& atlas) const;
  mutable PlacedKey placedKey_;
  mutable std::vector<PlacedGlyph> placed_;
};

}  // namespace pv::canvas
