#include "core/app/app_controller.h"

namespace palvex {

void AppController::Initialize() {
  focusConnection_ = monoEventsBroadcaster_.ApplicationFocus.Subscribe([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
  gameAnalytics_.Init();
  gameAnalytics_.TrackInstall();
}

void AppController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) SaveAndWait();
}

void AppController::Dispose() {
  monoEventsBroadcaster_.ApplicationFocus.Unsubscribe(focusConnection_);
  SaveAndWait();
}

void AppController::SaveAndWait() {
  try {
    dataContainer_.Save();
  } catch (const SaveError&) {
    // Logged by the durable writer and retried; the program's exit status reports it. Play goes on.
  }
}

}  // namespace palvex
