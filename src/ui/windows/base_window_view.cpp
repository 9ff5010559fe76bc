/*
 * Shows and hides windows by switching their object on and off; the animated variant wraps this
 * around the commands of a ScreenAnimator, whose factory is made in Initialize() or on first use.
 */
#include "ui/windows/base_window_view.h"

#include "core/extended_tasks.h"
#include "platform/engine/scene_object.h"

namespace palvex {

pv::Task<void> BaseWindowView::Show() {
  sceneObject().SetActive(true);
  transform().SetAsLastSibling();
  return pv::CompletedTask();
}

pv::Task<void> BaseWindowView::Hide() {
  sceneObject().SetActive(false);
  return pv::CompletedTask();
}

void BaseAnimatedWindowView::Initialize() {
  ScreenAnimator* animator = sceneObject().GetComponent<ScreenAnimator>();
  screenAnimatorCommandFactory.emplace(animator ? pv::HandleOf(*animator) : pv::Handle<ScreenAnimator>());
}

const ScreenAnimatorCommandFactory& BaseAnimatedWindowView::commands() {
  if (!screenAnimatorCommandFactory) Initialize();
  return *screenAnimatorCommandFactory;
}

pv::Task<void> BaseAnimatedWindowView::Show() {
  // Activates the object before the animation starts; the dropped task is already complete.
  BaseWindowView::Show();
  return commands().CreateShowScreenCommand()->Execute();
}

pv::Task<void> BaseAnimatedWindowView::Hide() {
  // Stays up while its hide plays.
  pv::Task<void> hidden = commands().CreateHideScreenCommand()->Execute();
  // The view may be destroyed while its hide plays, so the continuation holds a handle.
  return ExtendedTasks::ContinueWithCurrentContext(hidden, [self = pv::HandleOf(*this)] {
    if (self) self->sceneObject().SetActive(false);
  });
}

}  // namespace palvex
