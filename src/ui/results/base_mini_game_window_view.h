// BaseMiniGameWindowView: the view base of the win and fail windows. Its main `button` raises
// MainButtonClick, but only while the view is interactable, so presses during the show animation or
// while the controller's routine runs are dropped. Hiding a control is deactivating its object, and
// a hidden button cannot be pressed. Depends on the window system, the canvas and the tech-art
// library's SetActive.
#pragma once

#include "platform/assets/fields.h"
#include "platform/canvas/button.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "tech_art/shading/component_extensions.h"
#include "ui/results/button_listeners.h"
#include "ui/windows/base_window_view.h"

namespace palvex {

class BaseMiniGameWindowView : public BaseAnimatedWindowView {
 public:
  pv::Handle<pv::canvas::Button> button;
  pv::Event<> MainButtonClick;

  void ChangeMainButtonActivity(bool status) { tech_art::SetActive(button, status); }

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
