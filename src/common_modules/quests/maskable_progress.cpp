/*
 * Sizes a bar's filled part to a share of the full bar and writes its label. The full bar is
 * measured on enable and cached, and every later draw scales that cached size.
 */
#include "common_modules/quests/maskable_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/assets/registry.h"

namespace palvex {

std::string OneDecimal(float value) {
  // Rounding comes before the whole-number test so that the test sees the value to be printed:
  // 49.96 becomes 50 and prints "50", not "50.0".
  float rounded = std::round(value * 10.0f) / 10.0f;
  char text[32];
  if (rounded == std::floor(rounded)) {
    std::snprintf(text, sizeof text, "%.0f", double(rounded));
  } else {
    std::snprintf(text, sizeof text, "%.1f", double(rounded));
  }
  return text;
}

void MaskableProgress::ReadSize() {
  if (!Original) return;
  pv::Vec2 size = Original->size();
  _width = size.x;
  _height = size.y;
}

void MaskableProgress::DrawProgress(float percentage) {
  // A width under 0.1 counts as not measured yet, so the size is read again before the fill is
  // computed from it.
  if (std::abs(_width) < 0.1f) ReadSize();
  if (Filler) {
    Filler->SetSizeWithCurrentAnchors(0, _width * percentage);
    Filler->SetSizeWithCurrentAnchors(1, _height);
  }
  if (ScoreLabel) ScoreLabel->SetText(OneDecimal(std::clamp(percentage * 100.0f, 0.0f, 100.0f)) + "%");
}

void MaskableProgress::DrawLabel(const std::string& label) {
  if (ScoreLabel) ScoreLabel->SetText(label);
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::MaskableProgress, "MaskableProgress");
