// AnimationEventRepeater: relays an animation event to code. Put it on the object of an animator
// and place an event "InvokeEvent" on a clip; each time the playhead passes it, OnAnimationComplete
// is raised. Used by the rack and the load of the loading game and by the lifting game.
// Depends on the engine core and platform/anim (animation events).
#pragma once

#include <string_view>

#include "platform/anim/animation_event.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace palvex {

class AnimationEventRepeater : public pv::Component, public pv::anim::IAnimationEventReceiver {
 public:
  pv::Event<> OnAnimationComplete;

  // Raises OnAnimationComplete.
  void InvokeEvent() { OnAnimationComplete.Raise(); }

  // Takes the clip event "InvokeEvent".
  bool OnAnimationEvent(std::string_view function, const pv::anim::AnimationEventArgs& args) override;
};

}  // namespace palvex
