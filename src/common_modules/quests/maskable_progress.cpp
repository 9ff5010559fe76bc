/*
 * Keeps a filler at a stored share of a bar's size and writes the label; the share is kept so that
 * LateUpdate can refit without a new drawing.
 */
#include "common_modules/quests/maskable_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/assets/registry.h"

namespace palvex {

std::string OneDecimal(float value) {
  float rounded = std::round(value * 10.0f) / 10.0f;
  char text[32];
  // The rounded value picks the format: 12.46 becomes 12.5 and keeps its decimal, while 49.98
  // becomes 50 and prints without one.
  if (rounded == std::floor(rounded)) {
    std::snprintf(text, sizeof text, "%.0f", double(rounded));
  } else {
    std::snprintf(text, sizeof text, "%.1f", double(rounded));
  }
  return text;
}

float MaskableProgress::width() const { return Original ? Original->size().x : 0; }

void MaskableProgress::FitFiller() {
  if (!Original || !Filler) return;
  pv::Vec2 size = Original->size();
  Filler->SetSizeWithCurrentAnchors(0, size.x * _share);
  Filler->SetSizeWithCurrentAnchors(1, size.y);
  _fittedTo = size;
}

void MaskableProgress::LateUpdate() {
  if (Original && Original->size() != _fittedTo) FitFiller();
}

void MaskableProgress::DrawProgress(float percentage) {
  _share = percentage;
  FitFiller();
  // Only the text is clamped: a share of 1.2 reads "100%" though the filler is 1.2 bars wide.
  if (ScoreLabel) ScoreLabel->SetText(OneDecimal(std::clamp(percentage * 100.0f, 0.0f, 100.0f)) + "%");
}

void MaskableProgress::DrawLabel(const std::string& label) {
  if (ScoreLabel) ScoreLabel->SetText(label);
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::MaskableProgress, "MaskableProgress");
