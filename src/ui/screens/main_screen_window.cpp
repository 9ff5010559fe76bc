/*
 * Turns one showing of this window into a hand-over to the game screen, with the level started
 * through the view's event. The subscription made at initialisation must be in place before the
 * view is activated.
 */
#include "ui/screens/main_screen_window.h"

#include "platform/assets/registry.h"
#include "ui/screens/game_screen_window.h"
#include "ui/windows/window_controllers_factory.h"

namespace palvex {

PV_REGISTER_COMPONENT(MainScreenWindowView, "MainScreenWindowView");
PALVEX_REGISTER_WINDOW(MainScreenWindowController);

void MainScreenWindowController::DoInitialize() {
  playButtonClick_ = WindowView()->PlayButtonClick.Subscribe([this] { OnPlayButtonClick(); });
}

void MainScreenWindowController::DoDispose() {
  if (MainScreenWindowView* view = WindowView()) view->PlayButtonClick.Unsubscribe(playButtonClick_);
}

pv::Task<void> MainScreenWindowController::ShowWindow() {
  // The window system has pushed this screen already: the hide pops it again.
  hideWindowCommandProvider_.Create()->Execute();
  // Neither command's task is awaited, so this window's own showing doesn't wait for them to
  // finish.
  showWindowCommandProvider_.Create()->Execute<GameScreenWindowController>();
  return BaseWindowController::ShowWindow();
}

}  // namespace palvex
