/*
 * Raises OnAnimationComplete for the clip event named InvokeEvent and returns false for other
 * names, which raise nothing.
 */
#include "game/minigames/loading_forklift/animation_event_repeater.h"

#include "platform/assets/registry.h"

namespace palvex {

PV_REGISTER_COMPONENT(AnimationEventRepeater, "AnimationEventRepeater");

bool AnimationEventRepeater::OnAnimationEvent(std::string_view function, const pv::anim::AnimationEventArgs&) {
  if (function != "InvokeEvent") return false;
  InvokeEvent();
  return true;
}

}  // namespace palvex
