// AdOverlay: the full-screen face of a simulated ad: a dark screen over everything (it takes every
// press, so the game under it cannot be touched), a card naming the kind of ad, a countdown and a
// close button. Built in code into the persistent scene; AdMediation makes one per show and
// destroys it when the ad closes.
// Depends on the engine and platform/canvas.
#pragma once

#include <functional>
#include <string>

#include "platform/canvas/text_label.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace pv {
class Scene;
}

namespace pv::sdk {

class AdOverlay : public Component {
 public:
  // Sorts above every canvas of the game.
  static constexpr int kSortOrder = 30000;

  // A new overlay as a root of `scene`; `onClose` runs when the close button is pressed.
  static AdOverlay& Create(Scene& scene, const std::string& title, std::function<void()> onClose);

  // Shows the seconds left, or the line for an ad that has played to the end.
  void ShowRemaining(double seconds, const std::string& doneText);

 private:
  Handle<canvas::TextLabel> countdown_;
  int shownSeconds_ = -1;
};

}  // namespace pv::sdk
