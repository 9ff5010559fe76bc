// A text label: lines of text in a font, size and colour, aligned inside its rectangle. Text is not
// wrapped; "\n" starts a new line. Its preferred size (the longest line by the lines' height) lets
// layout groups and content-size fitters fit it. Labels do not take the pointer unless asked to,
// so a label over a button leaves the press to the button.
// Depends on graphics and fonts.
#pragma once

#include <memory>
#include <string>

#include "platform/canvas/alignment.h"
#include "platform/canvas/font.h"
#include "platform/canvas/graphic.h"

namespace pv::canvas {

class TextLabel : public Graphic {
 public:
  TextLabel() { raycastTarget = false; }

  std::shared_ptr<const Font> font;  // null: the canvas system's default font
  float fontSize = 32;               // canvas units
  Alignment alignment = Alignment::Center;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  // Width of the longest line, in canvas units.
  float preferredWidth() const { return preferredSize().x; }
  Vec2 preferredSize() const override;
  void Populate(DrawList& list, const Rect& screen, Vec2 scale, Color color) const override;

  template <typename F>
  void VisitFields(F& f) {
    f("text", text_)("color", color)("fontSize", fontSize)("alignment", alignment)("font", font)("raycastTarget",
                                                                                              raycastTarget);
  }

 private:
  const Font& ResolvedFont() const;
  std::string text_;
  // The last measure, kept while text, size and font stay the same (layout asks every frame).
  mutable std::string measuredText_;
  mutable float measuredFontSize_ = -1;
  mutable const Font* measuredFont_ = nullptr;
  mutable Vec2 measured_{0, 0};
};

}  // namespace pv::canvas
