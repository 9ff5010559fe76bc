// BaseWindow: the quest screens' own window (not the game's window system): its content `Root`
// is shown and the animator plays "Appear"; hiding plays "Disappear" and then hides `Root`.
// A missing state fails the show or hide task (logged when nobody awaits it); the window then keeps
// its visibility. Editor-set fields: "Animator", "Root". Depends on platform/anim, platform/tasks.
#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/tasks/task.h"

namespace palvex {

class BaseWindow : public pv::Component {
 public:
  pv::Handle<pv::anim::Animator> Animator;
  pv::Handle<pv::SceneObject> Root;

  // Not awaited by callers.
  virtual void Show() { ShowAwaitable(); }
  virtual void Hide() { HideAwaitable(); }
  virtual pv::Task<void> HideAwaitable();

  void VisitFields(pv::assets::FieldReader& f) { f("Animator", Animator)("Root", Root); }

 protected:
  pv::Task<void> ShowAwaitable();
};

}  // namespace palvex
