/*
 * Waits for kGameDuration, then reports a result whose outcome comes from the settings; pointer
 * input is only logged.
 */
#include "game/minigames/fake/fake_mini_game.h"

#include "game/levels/utilities.h"
#include "platform/assets/registry.h"
#include "platform/di/container.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/tasks/routine.h"
#include "platform/tasks/waits.h"

namespace palvex {

PV_REGISTER_COMPONENT(FakeMiniGame, "FakeMiniGame");
PV_REGISTER_SETTINGS(FakeMiniGameSettings, "FakeMiniGameSettings");
PV_REGISTER_SETTINGS(FakeMiniGameSettingsInstaller, "FakeMiniGameSettingsInstaller");

// The result does not come from this call but from the routine it starts, after the delay.
void FakeMiniGame::StartGame() { pv::StartRoutine(*this, EndRoutine()); }

pv::Routine FakeMiniGame::EndRoutine() {
  co_await pv::GameDelay(kGameDuration);
  MiniGameResult result;
  result.MaxItems = 20;
  // Missing settings count as a win, reported as 10 of 20 items; the null test has to stay first,
  // since the second operand dereferences settings_.
  if (!settings_ || settings_->win) {
    result.Win = true;
    result.CollectedItems = 10;
  } else {
    result.StepName = "fake";
    result.StepNumber = 1;
    result.FailReason = "fake_loss";
  }
  // The window name depends on the outcome, so this has to follow the branch that sets Win.
  result.ResultWindow = ResultWindowName(result.Win);
  ReportResult(result);
}

void FakeMiniGame::ContinueGame() { pv::log::Error("FakeMiniGame::ContinueGame(): not implemented"); }

void FakeMiniGame::PointerUp(pv::Vec2 point) { pv::log::Info(pv::Format("pointer up {0}", Utilities::PointText(point))); }

void FakeMiniGame::PointerDown(pv::Vec2 point) { pv::log::Info(pv::Format("pointer down {0}", Utilities::PointText(point))); }

}  // namespace palvex
