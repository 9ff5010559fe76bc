// MaskableProgress: a bar whose filled part `Filler` is sized to a share of the full bar
// `Original` (not clamped: past 1 it grows beyond the bar, which a clip on the bar may mask), with a
// label. DrawProgress writes the percentage ("{0:0.#}%", held within 0..100); the rows then write
// their count with DrawLabel. Editor-set fields: "Original", "Filler", "ScoreLabel".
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

  float width() const { return _width; }

  void VisitFields(pv::assets::FieldReader& f) { f("Original", Original)("Filler", Filler)("ScoreLabel", ScoreLabel); }

 protected:
  void OnEnable() override { ReadSize(); }

  pv::Handle<pv::canvas::TextLabel> ScoreLabel;

 private:
  void ReadSize();
  float _width = 0;
  float _height = 0;
};

// "{0:0.#}": at most one decimal, none when it is zero (12.5, 50).
std::string OneDecimal(float value);

}  // namespace palvex
