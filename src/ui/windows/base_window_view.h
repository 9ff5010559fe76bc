// The views of windows: scene components instantiated from a template by the window system.
// BaseWindowView shows itself by activating its object and drawing in front of its siblings, and
// hides by deactivating it at once. BaseAnimatedWindowView plays the ScreenAnimator on its own
// object for both and deactivates its object once the hide has played.
// A view keeps whether it is interactable; views drop presses while it is false (during a show and
// while their controller is busy). Depends on the engine core, the screen animator, core.
#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/tasks/task.h"
#include "ui/windows/screen_animator_commands.h"

namespace palvex {

class BaseWindowView : public pv::Component {
 public:
  // Called once by the view factory, right after the view is instantiated.
  virtual void Initialize() {}
  virtual pv::Task<void> Show();
  virtual pv::Task<void> Hide();
  virtual void SetViewInteractable(bool isInteractable) { IsInteractable = isInteractable; }

  bool interactable() const { return IsInteractable; }

 protected:
  bool IsInteractable = false;
};

class BaseAnimatedWindowView : public BaseWindowView {
 public:
  void Initialize() override;
  pv::Task<void> Show() override;
  pv::Task<void> Hide() override;

 protected:
  std::optional<ScreenAnimatorCommandFactory> screenAnimatorCommandFactory;

 private:
  // The factory, made now if the view was never initialised.
  const ScreenAnimatorCommandFactory& commands();
};

}  // namespace palvex
