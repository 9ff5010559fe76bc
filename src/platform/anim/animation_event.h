// Animation events: a clip names a function and a few arguments at a point of its timeline; when
// the playhead passes that point, the animator offers the event to every component of its own
// scene object that implements IAnimationEventReceiver. Knows nothing of clips or animators.
#pragma once

#include <string>
#include <string_view>

namespace pv::anim {

// The arguments a clip's event carries; unused ones stay at their defaults.
struct AnimationEventArgs {
  float floatParameter = 0;
  int intParameter = 0;
  std::string stringParameter;
};

// Implemented by components that take animation events.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  // Called when the playhead passes an event naming `function`; returns true when this component
  // has a function of that name (and ran it), false to let the animator report an unhandled event.
  virtual bool OnAnimationEvent(std::string_view function, const AnimationEventArgs& args) = 0;
};

}  // namespace pv::anim
