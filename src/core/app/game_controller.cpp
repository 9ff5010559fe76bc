/*
 * Both callbacks save in the background and skip the save while no DataContainer has been
 * injected; destruction also needs a running engine.
 */
#include "core/app/game_controller.h"

#include "platform/di/container.h"
#include "platform/engine/engine.h"

namespace palvex {

void GameController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus && dataContainer_) dataContainer_->SaveInBackground();  // the engine waits for it
}

void GameController::OnDestroy() {
  if (dataContainer_ && engine().isRunning()) dataContainer_->SaveInBackground();
}

}  // namespace palvex
