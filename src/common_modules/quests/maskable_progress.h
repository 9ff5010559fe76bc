// MaskableProgress: a bar whose filled part `Filler` is sized to a share of the full bar
// `Original` (not clamped: past 1 it grows beyond the bar, which a clip on the bar may mask), with a
// label. DrawProgress writes the percentage ("{0:0.#}%", held within 0..100); the rows then write
// their count with DrawLabel. The bar's width is read when it is drawn and again after each layout
// pass (a list may widen a row after drawing it), so the filler always has its share of the width
// the bar has now. Editor-set fields: "Original", "Filler", "ScoreLabel".
// Depends on platform/canvas.
#pragma once

#include <string>

#include "platform/assets/fields.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/component.h"

namespace palvex {

class MaskableProgress : public pv::Component {
 public:
  pv::Handle<pv::canvas::RectTransform> Original;
  pv::Handle<pv::canvas::RectTransform> Filler;

  void DrawProgress(float percentage);
  void DrawLabel(const std::string& label);
  // Both: the share, then the label over the percentage.
  void Draw(float percentage, const std::string& label) {
    DrawProgress(percentage);
    DrawLabel(label);
  }

  // The full bar's width now (0 without a bar).
  float width() const;

  void VisitFields(pv::assets::FieldReader& f) { f("Original", Original)("Filler", Filler)("ScoreLabel", ScoreLabel); }

 protected:
  // After this frame's layout pass (the canvas lays out before the frame's updates).
  void LateUpdate() override;

  pv::Handle<pv::canvas::TextLabel> ScoreLabel;

 private:
  // Sizes the filler to the share of the bar's current size.
  void FitFiller();
  float _share = 0;
  pv::Vec2 _fittedTo{-1, -1};  // the bar's size the filler was last fitted to
};

// "{0:0.#}": at most one decimal, none when it is zero (12.5, 50).
std::string OneDecimal(float value);

}  // namespace palvex
