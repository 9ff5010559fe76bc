// BaseMiniGameWindowView: the view base of the win and fail windows. Its main `button` raises
// MainButtonClick, but only while the view is interactable, so presses during the show animation or
// while the controller's routine runs are dropped. Hiding a control is deactivating its object, and
// a hidden button cannot be pressed. Depends on the window system and the canvas.
#pragma once

#include "platform/assets/fields.h"
#include "platform/canvas/button.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "ui/results/button_listeners.h"
#include "ui/windows/base_window_view.h"

namespace palvex {

// Shows or hides the object of a control (nothing when it is not set).
template <typename T>
void SetShown(const pv::Handle<T>& control, bool shown) {
  if (control) control->sceneObject().SetActive(shown);
}

class BaseMiniGameWindowView : public BaseAnimatedWindowView {
 public:
  pv::Handle<pv::canvas::Button> button;
  pv::Event<> MainButtonClick;

  void ChangeMainButtonActivity(bool status) { SetShown(button, status); }

  void VisitFields(pv::assets::FieldReader& f) { f("button", button); }

 protected:
  // The creation hook: registers the listeners on the view's buttons; subclasses extend it.
  void Awake() override { listeners.Add(button, [this] { OnNextButtonListener(); }); }
  void OnDestroy() override { listeners.Clear(); }
  void OnNextButtonListener() {
    if (IsInteractable) MainButtonClick.Raise();
  }

  ButtonListeners listeners;
};

}  // namespace palvex
