// Commands that play a screen animator's show or hide, made fresh by ScreenAnimatorCommandFactory
// for each use. A command whose animator is gone completes at once. Depends on ScreenAnimator.
#pragma once

#include <memory>

#include "platform/engine/handle.h"
#include "platform/tasks/task.h"
#include "ui/windows/screen_animator.h"

namespace palvex {

// One playing of an animation behind a common Execute(), so a view can await a show or a hide
// without knowing the animator.
class BaseScreenAnimatorCommand {
 public:
  explicit BaseScreenAnimatorCommand(pv::Handle<ScreenAnimator> animator) : screenAnimator(std::move(animator)) {}
  virtual ~BaseScreenAnimatorCommand() = default;
  virtual pv::Task<void> Execute() = 0;

 protected:
  // A handle rather than a reference, because the animator can be destroyed between the making of
  // the command and its execution.
  pv::Handle<ScreenAnimator> screenAnimator;
};

class ShowScreenAnimatorCommand : public BaseScreenAnimatorCommand {
 public:
  using BaseScreenAnimatorCommand::BaseScreenAnimatorCommand;
  // The returned task does not refer to the command, so a temporary command may be destroyed as
  // soon as Execute() returns.
  pv::Task<void> Execute() override { return screenAnimator ? screenAnimator->AnimateShow() : pv::CompletedTask(); }
};

class HideScreenAnimatorCommand : public BaseScreenAnimatorCommand {
 public:
  using BaseScreenAnimatorCommand::BaseScreenAnimatorCommand;
  // The handle is tested at execution, not at creation, so a hide after the animator's end still
  // gives a finished task.
  pv::Task<void> Execute() override { return screenAnimator ? screenAnimator->AnimateHide() : pv::CompletedTask(); }
};

// Keeps the one handle a view looked up at initialisation and copies it into the commands it
// makes; an empty handle is valid and yields commands that do nothing.
class ScreenAnimatorCommandFactory {
 public:
  explicit ScreenAnimatorCommandFactory(pv::Handle<ScreenAnimator> animator) : screenAnimator_(std::move(animator)) {}

  std::unique_ptr<BaseScreenAnimatorCommand> CreateShowScreenCommand() const {
    return std::make_unique<ShowScreenAnimatorCommand>(screenAnimator_);
  }
  std::unique_ptr<BaseScreenAnimatorCommand> CreateHideScreenCommand() const {
    return std::make_unique<HideScreenAnimatorCommand>(screenAnimator_);
  }

 private:
  pv::Handle<ScreenAnimator> screenAnimator_;
};

}  // namespace palvex
