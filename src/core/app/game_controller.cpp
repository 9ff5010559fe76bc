/*
 * Saves through the pointer Construct stores; without it both handlers do nothing.
 */
#include "core/app/game_controller.h"

#include "platform/di/container.h"
#include "platform/engine/engine.h"

namespace palvex {

void GameController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus && dataContainer_) dataContainer_->Save();
}

void GameController::OnDestroy() {
  // The pointer is never cleared, so it alone cannot tell whether the container still exists.
  if (dataContainer_ && engine().isRunning()) dataContainer_->Save();
}

}  // namespace palvex
