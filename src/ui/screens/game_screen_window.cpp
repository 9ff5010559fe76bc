#include "ui/screens/game_screen_window.h"

#include "platform/assets/registry.h"
#include "ui/windows/window_controllers_factory.h"

namespace palvex {

PV_REGISTER_COMPONENT(GameScreenWindowView, "GameScreenWindowView");
PALVEX_REGISTER_WINDOW(GameScreenWindowController);

void GameScreenWindowController::DoInitialize() {
  pointerDown_ = WindowView()->PointerDown.Subscribe([this](pv::Vec2 point) { OnPointerDown(point); });
  pointerUp_ = WindowView()->PointerUp.Subscribe([this](pv::Vec2 point) { OnPointerUp(point); });
  finished_ = signalBus_.Subscribe<MiniGameFinishSignal>([this](const MiniGameFinishSignal& s) { OnMiniGameFinished(s); });
}

void GameScreenWindowController::DoDispose() {
  // The view may be gone by now, while the bus subscription is dropped either way because its
  // lambda holds this controller.
  if (GameScreenWindowView* view = WindowView()) {
    view->PointerDown.Unsubscribe(pointerDown_);
    view->PointerUp.Unsubscribe(pointerUp_);
  }
  signalBus_.Unsubscribe(finished_);
}

// The UI maps the name the mini-game gave its result window to that window's controller; an
// unknown name reaches the show command as no window, which reports it.
void GameScreenWindowController::OnMiniGameFinished(const MiniGameFinishSignal& signal) {
  ShowMiniGameScreen(WindowControllerTypes::FindByName(signal.ResultWindow));
}

pv::Task<void> GameScreenWindowController::ShowMiniGameScreen(std::type_index window) {
  // `window` is held by value, so it stays valid across this wait.
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute(window);
}

}  // namespace palvex
