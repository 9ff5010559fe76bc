/*
 * Relays a press in two steps, from the button to the view's event and from there to the
 * controller, which opens the store address. Each step is subscribed and released by its own side.
 */
#include "ui/start/app_update_window.h"

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "ui/windows/window_controllers_factory.h"

namespace palvex {

PV_REGISTER_COMPONENT(AppUpdateWindowView, "AppUpdateWindowView");
PALVEX_REGISTER_WINDOW(AppUpdateWindowController);

void AppUpdateWindowView::Awake() {
  // The button is optional: without it the event is never raised.
  if (updateButton) click_ = updateButton->clicked.Subscribe([this] { UpdateButtonListener(); });
}

void AppUpdateWindowView::OnDestroy() {
  if (updateButton) updateButton->clicked.Unsubscribe(click_);
}

void AppUpdateWindowController::DoInitialize() {
  updateApplication_ = WindowView()->UpdateApplication.Subscribe([this] { OnUpdateApplication(); });
}

void AppUpdateWindowController::DoDispose() {
  if (AppUpdateWindowView* view = WindowView()) view->UpdateApplication.Unsubscribe(updateApplication_);
}

void AppUpdateWindowController::OnUpdateApplication() {
  // The address is asked for at each press, not stored beforehand.
  pv::Engine::Current().device().OpenUrl(versionComparerSettings_.GetStoreUrl());
}

}  // namespace palvex
