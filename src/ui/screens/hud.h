// The HUD: a fixed part of the UI scene showing "LEVEL {0}" and the coin count. HudView is the
// scene component holding the two labels; HudController (a scope service) sets the level at every
// MiniGameStartSignal and the coins at every wallet change, and the coins once at initialisation.
// Depends on the canvas, core/signals.h, persistence (the profile controller).
#pragma once

#include "core/signals.h"
#include "persistence/user_profile_controller.h"
#include "platform/assets/fields.h"
#include "platform/canvas/text_label.h"
#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace palvex {

class HudView : public pv::Component {
 public:
  pv::Handle<pv::canvas::TextLabel> levelText;
  pv::Handle<pv::canvas::TextLabel> moneyText;

  // "LEVEL {0}", then lays the view out again at once so layout groups fit the new text this frame.
  void UpdateLevel(int number);
  // Plain decimal digits, no grouping.
  void UpdateMoney(int value);

  void VisitFields(pv::assets::FieldReader& f) { f("levelText", levelText)("moneyText", moneyText); }
};

class HudController : public pv::di::IInitializable, public pv::di::IDisposable {
 public:
  using Inject = pv::di::Ctor<HudView&, pv::di::SignalBus&, UserProfileController&>;
  HudController(HudView& hudView, pv::di::SignalBus& signalBus, UserProfileController& userProfile)
      : hudView_(hudView), signalBus_(signalBus), userProfile_(userProfile) {}

  void Initialize() override;
  void Dispose() override;

 private:
  void OnMiniGameStart(const MiniGameStartSignal& signal) { hudView_.UpdateLevel(signal.LevelNumber); }
  void OnMoneyChanged(int value) { hudView_.UpdateMoney(value); }

  HudView& hudView_;
  pv::di::SignalBus& signalBus_;
  UserProfileController& userProfile_;
  pv::di::SignalSubscription miniGameStart_;
  pv::ConnectionId moneyChanged_ = 0;
};

}  // namespace palvex
