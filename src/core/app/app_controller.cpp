/*
 * Pairs a focus subscription with its removal, saving through the same container.
 */
#include "core/app/app_controller.h"

namespace palvex {

void AppController::Initialize() {
  focusConnection_ = monoEventsBroadcaster_.ApplicationFocus.Subscribe([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
  gameAnalytics_.Init();
  gameAnalytics_.TrackInstall();
}

void AppController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) dataContainer_.Save();
}

void AppController::Dispose() {
  // The handler captures this controller, so the subscription must not outlive it.
  monoEventsBroadcaster_.ApplicationFocus.Unsubscribe(focusConnection_);
  dataContainer_.Save();
}

}  // namespace palvex
