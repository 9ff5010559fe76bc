/*
 * Turns a label's text into lines and then into quads on a draw list. Measuring for layout groups
 * works at the font size in canvas units, while drawing works in screen pixels: Populate asks
 * LayoutIn for the lines and pixel size, lets Place turn them into glyph rectangles, then adds one
 * quad per rectangle. Each of the three stages keeps its last result with the inputs it was made
 * from and redoes the work only when an input differs. Those results are mutable members changed
 * from const methods, so even a const call writes to the label.
 */
#include "platform/canvas/text_label.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/canvas_system.h"

namespace pv::canvas {

namespace {

// The views point into `text` and last only as long as its characters. There is one more line than
// there are "\n": empty text gives one empty line, and "a\n" gives "a" and an empty one.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t at; (at = text.find('\n', start)) != std::string_view::npos; start = at + 1) lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  return lines;
}

// Greedy: each line takes words while it stays within `width` pixels.
std::vector<std::string> Wrapped(const Font& f, int pixelSize, std::string_view paragraph, float width) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start <= paragraph.size()) {
    // With no space left, find returns npos, which the minimum turns into the paragraph's end;
    // `start` then passes the size and ends the loop.
    size_t end = std::min(paragraph.find(' ', start), paragraph.size());
    std::string_view word = paragraph.substr(start, end - start);
    start = end + 1;
    // The first word is taken without measuring, so a word wider than `width` still gets a line.
    // Leading spaces vanish here, as each gives an empty word that the next one replaces.
    if (line.empty()) {
      line = word;
      continue;
    }
    std::string longer = line + " " + std::string(word);
    if (f.Measure(longer, pixelSize).x <= width) {
      line = std::move(longer);
    } else {
      lines.push_back(std::move(line));
      line = word;
    }
  }
  lines.push_back(std::move(line));
  return lines;
}

}  // namespace

const Font& TextLabel::ResolvedFont() const { return font ? *font : *CanvasSystem::Of(engine()).fonts().Default(); }

Vec2 TextLabel::preferredSize() const {
  const Font& f = ResolvedFont();
  if (&f == measuredFont_ && fontSize == measuredFontSize_ && text_ == measuredText_) return measured_;
  measuredFont_ = &f;
  measuredFontSize_ = fontSize;
  measuredText_ = text_;
  int px = int(std::lround(fontSize));
  float width = 0;
  auto lines = Lines(text_);
  for (std::string_view line : lines) width = std::max(width, f.Measure(line, px).x);
  measured_ = {width, f.LineHeight(px) * float(lines.size())};
  return measured_;
}

void TextLabel::SetLines(const Font& f, int pixelSize, float maxWidth, Layout& out) const {
  out.lines.clear();
  out.size = {0, 0};
  for (std::string_view paragraph : Lines(text_)) {
    std::vector<std::string> lines = wrap ? Wrapped(f, pixelSize, paragraph, maxWidth) : std::vector{std::string(paragraph)};
    if (lines.size() > 1) {
      // Balanced: the narrowest width that still needs no more lines, so the last line is not left
      // with a word or two.
      float narrow = 0, wide = 0;
      for (const std::string& line : lines) wide = std::max(wide, f.Measure(line, pixelSize).x);
      // Bisection: a width that needs more lines raises `narrow`, any other lowers `wide` and its
      // lines are kept. From a widest line of 400 pixels the gap falls below 1 after 9 halvings.
      for (int step = 0; step < 12 && wide - narrow > 1; ++step) {
        float middle = (narrow + wide) / 2;
        std::vector<std::string> tried = Wrapped(f, pixelSize, paragraph, middle);
        if (tried.size() > lines.size()) {
          narrow = middle;
        } else {
          wide = middle;
          lines = std::move(tried);
        }
      }
    }
    for (std::string& line : lines) {
      out.size.x = std::max(out.size.x, f.Measure(line, pixelSize).x);
      out.lines.push_back(std::move(line));
    }
  }
  out.size.y = f.LineHeight(pixelSize) * float(out.lines.size());
}

// The returned reference is to the one kept layout, which the next call with different inputs
// overwrites.
const TextLabel::Layout& TextLabel::LayoutIn(Vec2 box, float pixelsPerUnit) const {
  const Font& f = ResolvedFont();
  LayoutKey key{text_, &f, fontSize, minFontSize, pixelsPerUnit, wrap, bestFit, box};
  if (key == layoutKey_) return layout_;
  layoutKey_ = std::move(key);
  // Populate compares this number instead of the lines to learn that its placed glyphs are out of
  // date.
  ++layoutRevision_;
  auto fitsIn = [&](Vec2 size) { return size.x <= box.x + 0.5f && size.y <= box.y + 0.5f; };
  float maxWidth = wrap && box.x > 0 ? box.x : std::numeric_limits<float>::infinity();
  int px = std::max(1, int(std::lround(fontSize * pixelsPerUnit)));
  // Without bestFit the smallest size equals the first one, so the shrinking loop below stops
  // after a single layout.
  int smallest = px;
  if (bestFit && box.x > 0 && box.y > 0) {
    // A minimum above fontSize is cut to it, so the range never turns round. With fontSize 32, no
    // minimum and 1.5 pixels per unit, sizes run from 48 down to 24.
    float least = minFontSize > 0 ? std::min(minFontSize, fontSize) : fontSize * 0.5f;
    smallest = std::max(1, int(std::lround(least * pixelsPerUnit)));
  }
  auto setAt = [&](int size) {
    SetLines(f, size, maxWidth, layout_);
    layout_.pixelSize = size;
    layout_.fits = fitsIn(layout_.size);
    return layout_.fits;
  };
  int tooBig = 0;  // the smallest size tried that did not fit
  while (!setAt(px) && px > smallest) {
    tooBig = px;
    // Text shrinks in proportion to its size; wrapped, a smaller size also fits more words on a
    // line, so the height shrinks by about the square of it. Each try is at least a pixel smaller.
    float widthShare = box.x / std::max(layout_.size.x, 1.f);
    float heightShare = box.y / std::max(layout_.size.y, 1.f);
    // A wrapped block of 200 by 400 pixels at size 48, in a box of 200 by 100, has a height share
    // of 0.25; its root 0.5 makes 24 the next try, not 12.
    float share = std::min(widthShare, wrap ? std::sqrt(heightShare) : heightShare);
    px = std::max(smallest, std::min(px - 1, int(std::floor(float(px) * share))));
  }
  // The estimate may undershoot: the largest size between that fits.
  if (layout_.fits && tooBig > px + 1) {
    // `fitting` always fits and `tooBig` never does, so the loop ends with them one pixel apart.
    int fitting = px;
    while (tooBig - fitting > 1) {
      int middle = (fitting + tooBig) / 2;
      (setAt(middle) ? fitting : tooBig) = middle;
    }
    // The last size tried may be one that did not fit, and setAt overwrites layout_, so the chosen
    // size is set again.
    setAt(fitting);
  }
  return layout_;
}

void TextLabel::Populate(DrawList& list, const Rect& screen, Vec2 scale, Color c) const {
  GlyphAtlas& atlas = CanvasSystem::Of(engine()).glyphs();
  // Rendered at the pixel size it shows at, so text stays sharp on scaled canvases.
  const Layout& layout = LayoutIn({screen.width, screen.height}, scale.y);
  // The colour is left out because it is applied as the quads are added, so a fading label keeps
  // its placed glyphs.
  PlacedKey key{layoutRevision_, screen, alignment, atlas.generation()};
  if (!(key == placedKey_)) {
    placedKey_ = key;
    Place(layout, screen, atlas);
  }
  for (const PlacedGlyph& p : placed_) {
    if (p.glyph) {
      list.AddQuad(p.glyph->page, p.screen, p.glyph->uv, c);
    } else {
      list.AddQuad(nullptr, p.screen, {0, 0, 1, 1}, c);
    }
  }
}

void TextLabel::Place(const Layout& layout, const Rect& screen, GlyphAtlas& atlas) const {
  const Font& f = ResolvedFont();
  placed_.clear();
  thread_local std::u32string characters;  // scratch kept between labels
  int px = layout.pixelSize;
  const std::vector<std::string>& lines = layout.lines;
  float lineHeight = f.LineHeight(px);
  Vec2 align = AlignmentFraction(alignment);
  // y grows upwards. In a screen rectangle from 0 to 100, a block 40 high with align.y 0.5 starts
  // at 100 - 60 * 0.5 = 70 and ends at 30.
  float blockTop = screen.max().y - (screen.height - lineHeight * float(lines.size())) * (1 - align.y);
  for (size_t i = 0; i < lines.size(); ++i) {
    float top = std::round(blockTop - lineHeight * float(i));
    if (f.usable()) {
      // Pen positions first: the line's own width aligns it.
      DecodeUtf8(lines[i], characters);
      // Marks where this line's glyphs begin, so that the shift by `left` below leaves earlier
      // lines alone.
      size_t first = placed_.size();
      float pen = 0;
      for (size_t k = 0; k < characters.size(); ++k) {
        if (k > 0) pen += f.Kerning(characters[k - 1], characters[k], px);
        const GlyphAtlas::Glyph* glyph = atlas.Find(f, px, characters[k]);
        if (!glyph) continue;
        // A glyph without a page adds no quad but still moves the pen by its advance.
        if (glyph->page) placed_.push_back({glyph, {pen + glyph->offsetX, top - glyph->size.y, glyph->size.x, glyph->size.y}});
        pen += glyph->advance;
      }
      float left = std::round(screen.x + (screen.width - pen) * align.x);
      for (size_t k = first; k < placed_.size(); ++k) placed_[k].screen.x += left;
      continue;
    }
    // No usable font: a box for every visible character.
    Vec2 size = f.Measure(lines[i], px);
    float left = std::round(screen.x + (screen.width - size.x) * align.x);
    // The minimum of 1 avoids dividing by zero on an empty line.
    float advance = size.x / float(std::max<size_t>(1, lines[i].size()));
    for (size_t k = 0; k < lines[i].size(); ++k) {
      if (lines[i][k] == ' ') continue;
      placed_.push_back({nullptr, {left + advance * (float(k) + 0.1f), top - lineHeight * 0.85f, advance * 0.8f, lineHeight * 0.7f}});
    }
  }
}

}  // namespace pv::canvas
