// LoadingForklift: the forklift of the loading game. While driving, the lever's states move it
// along its track (xState 0 at rightPoint .. 1 at leftPoint) and its fork up and down (yState 0 at
// minForkPosition .. 1 at maxForkPosition); every frame it tells whether forkOrigin is inside the
// rack's entry zone (ForkInZoneSignal on each change). The collect button ends the attempt, in one
// of four ways, and disables the controls (SetControlsEnabledSignal(false)):
//   in the zone at a correct height   fork and forklift move to the rack, the load stays on the
//                                     shelf, the forklift backs away: GameCompleteSignal(true, "");
//   in the zone, fork too high / low  they move to the rack, the rack collapses and 2 s later
//                                     GameCompleteSignal(false, kForkAbove / kForkBelow);
//   outside the zone                  the forklift lunges (stepping back first when the rack face
//                                     is nearer than the lunge and a safe distance), throws the
//                                     load, and after delayAfterDash GameCompleteSignal(false,
//                                     kFarFromShelf).
// The height test at the press takes the band's limits as correct; ChekForkInCorrectState (for the
// tutorial) does not. Depends on the engine core, platform/tween, platform/tasks, platform/di,
// HapticBroker and the rack and load of this game.
#pragma once

#include <functional>

#include "game/minigames/loading_forklift/forklift_control_signals.h"
#include "game/minigames/loading_forklift/loading_forklift_cargo.h"
#include "game/minigames/loading_forklift/loading_forklift_settings.h"
#include "game/minigames/loading_forklift/loading_forklift_signals.h"
#include "game/minigames/loading_forklift/storage_rack.h"
#include "platform/assets/fields.h"
#include "platform/di/inject.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/tasks/routine.h"

namespace palvex {

class LoadingForklift : public pv::Component, public pv::di::Injected<LoadingForklift> {
 public:
  static constexpr const char* kForkAbove = "fork_above_unloading_zone";
  static constexpr const char* kForkBelow = "fork_below_unloading_zone";
  static constexpr const char* kFarFromShelf = "forklift_far_from_shelf";

  void Init(pv::di::SignalBus& signalBus, const LoadingForkliftSettings& settings);
  using InjectMethod = pv::di::Method<&LoadingForklift::Init>;

  // state + (2 × input − 1) × speed × frame time, held in 0..1 (the input is held in 0..1 first).
  float ClampState(float state, float inputValue, float speed) const;
  // Places the forklift along its track / the fork at its height, by a state in 0..1.
  void MoveTruck(float state);
  void MoveFork(float state);
  // Whether the fork is strictly between the rack's bottom and top limits.
  bool ChekForkInCorrectState() const;

  float XState() const { return xState; }
  float YState() const { return yState; }
  bool IsInRange() const { return isInRange; }

  pv::Handle<pv::SceneObject> fork;  // the fork carriage, which carries the load
  pv::Handle<LoadingForkliftCargo> cargo;
  pv::Handle<StorageRack> storageRack;
  pv::Handle<pv::SceneObject> leftPoint, rightPoint;  // the ends of the track
  pv::Handle<pv::SceneObject> forkOrigin;              // on the fork: the point the zone test uses

  void VisitFields(pv::assets::FieldReader& f) {
    f("fork", fork)("cargo", cargo)("storageRack", storageRack)("leftPoint", leftPoint)("rightPoint", rightPoint);
    f("forkOrigin", forkOrigin);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { CheckIsInDistance(); }

 private:
  using Action = std::function<void()>;

  void HandleHorizontalInput(const HorizontalInputSignal& signal);
  void HandleVerticalInput(const VerticalInputSignal& signal);
  void HandleCollectButtonSignal() { PredicateForkLevel(); }
  void CheckIsInDistance();
  void PredicateForkLevel();
  // Fork level with `point`, forklift to the rack's z + offset; then the action.
  void UnloadCargo(pv::Transform& point, float offset, Action action);
  void Unloaded();
  pv::Routine GameOverAfterDelay(bool forkAbove);
  void PlayLeapGameOver();
  // The forklift moves by `offset` along z over `duration` seconds; then the action.
  void MakeLeap(float offset, float duration, Action action);
  pv::Routine FireCargo(float delay);
  // An action that fires GameCompleteSignal while the forklift is alive.
  Action Complete(bool success, const char* reason);

  float xState = 0;
  float yState = 0;
  bool isInRange = false;
  const LoadingForkliftSettings* settings_ = nullptr;  // bound in the mini-game scope, read only in play
  pv::Handle<pv::di::SignalBus> signalBus_;  // the mini-game scope's; it ends before its objects at shutdown
  pv::di::SignalSubscription vertical_, horizontal_, collect_;
};

}  // namespace palvex
