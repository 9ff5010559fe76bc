// ScreenAnimator: plays a window's "show" and "hide" on the animators that animate it. Each call
// sets the trigger on every animator (dropping the other one if it still waits), waits as long as the longest clip of that name, then raises
// onShow / onHide. The lengths are read from the animators' clips when the component wakes.
// Not here: which objects the clips move (the view's template). Depends on platform/anim, core.
#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/tasks/task.h"

namespace palvex {

class ScreenAnimator : public pv::Component {
 public:
  static constexpr const char* ANIM_SHOW = "show";
  static constexpr const char* ANIM_HIDE = "hide";

  std::vector<pv::Handle<pv::anim::Animator>> windowAnimators;
  // Raised when a show (hide) has run its length and the application still runs.
  pv::Event<> onShow;
  pv::Event<> onHide;

  float showLength() const { return showLength_; }
  float hideLength() const { return hideLength_; }

  // Triggers "show" ("hide"), then waits its length (real time, on the process-wide token).
  pv::Task<void> AnimateShow();
  pv::Task<void> AnimateHide();

  // The longest clip of that name over the animators (0 when none has one).
  float LongestClip(const char* name) const;

  void VisitFields(pv::assets::FieldReader& f) { f("windowAnimators", windowAnimators); }

 protected:
  void Awake() override;

 private:
  // Sets `trigger` and drops a waiting `opposite` one.
  pv::Task<void> Animate(const char* trigger, const char* opposite, float length, pv::Event<> ScreenAnimator::*done);
  float showLength_ = 0;
  float hideLength_ = 0;
};

}  // namespace palvex
