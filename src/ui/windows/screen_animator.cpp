#include "ui/windows/screen_animator.h"

#include <algorithm>
#include <cmath>

#include "core/cancellation_source_root.h"
#include "core/extended_tasks.h"
#include "platform/assets/registry.h"
#include "platform/tasks/waits.h"

namespace palvex {

PV_REGISTER_COMPONENT(ScreenAnimator, "ScreenAnimator");

void ScreenAnimator::Awake() {
  // The lengths are cached here, so animators added to the list later get the trigger but do not
  // lengthen the wait.
  showLength_ = LongestClip(ANIM_SHOW);
  hideLength_ = LongestClip(ANIM_HIDE);
}

float ScreenAnimator::LongestClip(const char* name) const {
  float longest = 0;
  for (const auto& animator : windowAnimators) {
    if (!animator) continue;
    // An animator without the clip counts as zero: clips of 0.25 and 0.4 seconds beside one
    // without give 0.4.
    if (const pv::anim::Clip* clip = animator->FindClip(name)) longest = std::max(longest, clip->length());
  }
  return longest;
}

pv::Task<void> ScreenAnimator::AnimateShow() {
  return Animate(ANIM_SHOW, ANIM_HIDE, showLength_, &ScreenAnimator::onShow);
}

pv::Task<void> ScreenAnimator::AnimateHide() {
  return Animate(ANIM_HIDE, ANIM_SHOW, hideLength_, &ScreenAnimator::onHide);
}

pv::Task<void> ScreenAnimator::Animate(const char* trigger, const char* opposite, float length,
                                       pv::Event<> ScreenAnimator::*done) {
  // An animator on an inactive window keeps its triggers until the window is back: a hide asked of
  // a window put away would otherwise play after its next show and leave it shrunk.
  for (const auto& animator : windowAnimators) {
    if (!animator) continue;
    if (animator->IsTriggerSet(opposite)) animator->ResetTrigger(opposite);
    animator->SetTrigger(trigger);
  }
  // A zero length is over at once, as an animator-less window's show must be.
  pv::Task<void> wait = length > 0 ? pv::Delay(int(std::lround(length * 1000)), CancellationSourceRoot::Token())
                                   : pv::CompletedTask();
  return ExtendedTasks::ContinueWithCurrentContext(wait, [self = pv::HandleOf(*this), done] {
    if (self) (self.get()->*done).Raise();
  });
}

}  // namespace palvex
