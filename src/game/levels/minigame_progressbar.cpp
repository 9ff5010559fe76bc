/*
 * Draws a fill and a whole-number per cent label. ChangeProgress stores the target and empties the
 * bar; Update then advances it through SetProgress until it reaches the target. A new call during
 * a climb starts again from zero.
 */
#include "game/levels/minigame_progressbar.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/registry.h"
#include "platform/engine/format.h"
#include "platform/engine/scene_object.h"

namespace palvex {

PV_REGISTER_COMPONENT(MinigameProgressbar, "MinigameProgressbar");

void MinigameProgressbar::ChangeProgress(int value, int max) {
  target_ = max > 0 ? std::clamp(float(value) / float(max), 0.0f, 1.0f) : 1.0f;
  needAnimate_ = true;
  current_ = 0;
  SetProgress(0);
}

void MinigameProgressbar::SetProgress(float value) {
  if (progressbarText) progressbarText->SetText(pv::Format("{0}%", std::min(100L, std::lround(value * 100))));
  if (progressbarFill) progressbarFill->SetFillAmount(value);
}

void MinigameProgressbar::ChangeActivity(bool status) { sceneObject().SetActive(status); }

void MinigameProgressbar::Update() {
  if (!needAnimate_) return;
  // This frame corrects the overshoot: with a target of 0.255 the climb draws about 0.26, and the
  // next frame draws 0.255 and stops.
  if (current_ >= target_) {
    needAnimate_ = false;
    SetProgress(target_);
  } else {
    current_ += 0.01f;
    SetProgress(current_);
  }
}

}  // namespace palvex
