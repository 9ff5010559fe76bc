// LoadingForkliftMiniGame: the loading game's BaseMiniGame, on the root of its template. A
// mediator: it turns the lever's states into HorizontalInputSignal / VerticalInputSignal and the
// collect button's release into CollectButtonSignal for the forklift, runs the three-step
// tutorial, and reports the result when the forklift fires GameCompleteSignal (once; later ones
// are ignored). Screen presses only log: the panel's controls read the pointer themselves.
// Tutorial (steps "horizontal_input", "vertical_input", "tap_input", kept in the storage): hint 1
// (drive sideways) at the start; the first lever touch completes it; hint 2 (raise the fork) when
// the fork enters the rack's zone, completed by the next lever touch; hint 3 (press the button)
// once the fork is at a correct height, completed by the button. A failed first game resets all
// three steps. ContinueGame does nothing (the controls stay disabled).
// Depends on the mini-game contract, ui/windows (window types by name), platform/di and the
// panel and forklift of this game.
#pragma once

#include <string>

#include "game/levels/base_mini_game.h"
#include "game/minigames/loading_forklift/loading_forklift.h"
#include "game/minigames/loading_forklift/loading_forklift_signals.h"
#include "game/minigames/loading_forklift/panel_button.h"
#include "game/minigames/loading_forklift/steering_wheel.h"
#include "platform/di/inject.h"
#include "platform/di/signal_bus.h"

namespace palvex {

class LoadingForkliftMiniGame : public BaseMiniGame, public pv::di::Injected<LoadingForkliftMiniGame> {
 public:
  static constexpr const char* tutor1Name = "horizontal_input";
  static constexpr const char* tutor2Name = "vertical_input";
  static constexpr const char* tutor3Name = "tap_input";
  static constexpr const char* kStepName = "loading_cargo";

  void Init(pv::di::SignalBus& signalBus, SteeringWheel& steeringWheel, PanelButton& collectButton,
            LoadingForklift& forklift);
  using InjectMethod = pv::di::Method<&LoadingForkliftMiniGame::Init>;

  using BaseMiniGame::StartGame;
  void ContinueGame() override {}
  void PointerUp(pv::Vec2 point) override;
  void PointerDown(pv::Vec2 point) override;

  void SetTutorialsEnabled(bool first, bool second, bool third);

  pv::Handle<pv::SceneObject> tutorial1, tutorial2, tutorial3;

  void VisitFields(pv::assets::FieldReader& f) {
    BaseMiniGame::VisitFields(f);
    f("tutorial1", tutorial1)("tutorial2", tutorial2)("tutorial3", tutorial3);
  }

 protected:
  void StartGame() override;
  MiniGameType GameType() const override { return MiniGameType::LoadingForklift; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool NeedShow(const char* step) const { return Storage && Storage->NeedShowTutorial(step); }
  static bool Shown(const pv::Handle<pv::SceneObject>& hint) { return hint && hint->activeSelf(); }
  void HandleOnHorizontalInput(float value) { signalBus_->Fire(HorizontalInputSignal(value)); }
  void HandleOnVerticalInput(float value) { signalBus_->Fire(VerticalInputSignal(value)); }
  void OnSteeringWheelStartInput();
  void HandleForkInZone(const ForkInZoneSignal& signal);
  void HandleCollectButtonClick();
  void EndGame(const GameCompleteSignal& signal);

  pv::Handle<pv::di::SignalBus> signalBus_;  // the mini-game scope's; it ends before its objects at shutdown
  SteeringWheel* steeringWheel_ = nullptr;
  PanelButton* collectButton_ = nullptr;
  LoadingForklift* forklift_ = nullptr;
  bool isTutorLevel = false;
  bool timeForThirdTutorial = false;
  bool over_ = false;     // the result went out
  pv::di::SignalSubscription gameComplete_, forkInZone_;
  pv::ConnectionId vertical_ = 0, horizontal_ = 0, inputStart_ = 0, collectClick_ = 0;
};

}  // namespace palvex
