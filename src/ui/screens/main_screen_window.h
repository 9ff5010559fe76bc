// The main screen: a passing window whose every showing starts the level the profile names and
// brings up the game screen. Its showing takes itself off the window stack at once (a hide
// command), opens the game screen, then shows its own view, whose activation raises PlayButtonClick
// and so starts the level; the view stays in front only while its hide animation plays.
// Depends on the window system, the game screen and the level controller.
#pragma once

#include "game/levels/level_controller.h"
#include "platform/engine/event.h"
#include "ui/windows/window_commands.h"
#include "ui/windows/window_controller.h"

namespace palvex {

class MainScreenWindowView : public BaseAnimatedWindowView {
 public:
  // Raised whenever the view's object becomes active.
  pv::Event<> PlayButtonClick;

 protected:
  void OnEnable() override { PlayButtonClick.Raise(); }
};

class MainScreenWindowController : public BaseWindowController<MainScreenWindowView> {
 public:
  using Inject = pv::di::Ctor<ShowWindowCommandProvider&, HideWindowCommandProvider&, LevelController&>;
  MainScreenWindowController(ShowWindowCommandProvider& showWindowCommandProvider,
                             HideWindowCommandProvider& hideWindowCommandProvider, LevelController& levelController)
      : showWindowCommandProvider_(showWindowCommandProvider),
        hideWindowCommandProvider_(hideWindowCommandProvider),
        levelController_(levelController) {}

  pv::Task<void> ShowWindow() override;

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  void OnPlayButtonClick() { levelController_.StartLevel(); }

  ShowWindowCommandProvider& showWindowCommandProvider_;
  HideWindowCommandProvider& hideWindowCommandProvider_;
  LevelController& levelController_;
  pv::ConnectionId playButtonClick_ = 0;
};

}  // namespace palvex
