// The game screen: the window open while a mini-game is played. Its view covers the play area and
// turns presses on it into PointerDown / PointerUp (screen pixels), which the controller try-fires
// as the screen pointer signals for the level controller; the view forwards presses whenever its
// object is active, interactable or not. When the mini-game ends (MiniGameFinishSignal) the
// controller closes the game screen, waits for its hide, then opens the result window the
// mini-game named (the window controller of that name). Depends on the window system and core/signals.h.
#pragma once

#include <typeindex>

#include "core/signals.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/event.h"
#include "platform/engine/pointer_events.h"
#include "platform/tasks/task.h"
#include "ui/windows/window_commands.h"
#include "ui/windows/window_controller.h"

namespace palvex {

class GameScreenWindowView : public BaseAnimatedWindowView, public pv::IPointerDownReceiver, public pv::IPointerUpReceiver {
 public:
  pv::Event<pv::Vec2> PointerDown;
  pv::Event<pv::Vec2> PointerUp;

  void OnPointerDown(pv::PointerEvent& event) override { PointerDown.Raise(event.position); }
  void OnPointerUp(pv::PointerEvent& event) override { PointerUp.Raise(event.position); }
};

class GameScreenWindowController : public BaseWindowController<GameScreenWindowView> {
 public:
  using Inject = pv::di::Ctor<ShowWindowCommandProvider&, HideWindowCommandProvider&, pv::di::SignalBus&>;
  GameScreenWindowController(ShowWindowCommandProvider& showWindowCommandProvider,
                             HideWindowCommandProvider& hideWindowCommandProvider, pv::di::SignalBus& signalBus)
      : showWindowCommandProvider_(showWindowCommandProvider),
        hideWindowCommandProvider_(hideWindowCommandProvider),
        signalBus_(signalBus) {}

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  void OnPointerDown(pv::Vec2 point) { signalBus_.TryFire(PointerDownScreenSignal(point)); }
  void OnPointerUp(pv::Vec2 point) { signalBus_.TryFire(PointerUpScreenSignal(point)); }
  void OnMiniGameFinished(const MiniGameFinishSignal& signal);
  pv::Task<void> ShowMiniGameScreen(std::type_index window);

  ShowWindowCommandProvider& showWindowCommandProvider_;
  HideWindowCommandProvider& hideWindowCommandProvider_;
  pv::di::SignalBus& signalBus_;
  pv::ConnectionId pointerDown_ = 0;
  pv::ConnectionId pointerUp_ = 0;
  pv::di::SignalSubscription finished_;
};

}  // namespace palvex
