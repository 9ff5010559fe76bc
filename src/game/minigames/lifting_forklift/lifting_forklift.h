// LiftingForklift: the forklift of the lifting game. For each box it drives to the box's
// preparation point while its real fork settles at the resting height, then enables the button.
// Holding the button sweeps the marker (MarkerFork); releasing it commits the marker's height: the
// forklift drives to the box's start-lifting point and lifts. A box lifted in its green or yellow
// zone stands up while the forklift drives on to its end-lifting point with the fork rising to the
// chosen height (StageCompleteSignal true, "ideal_lifting" / "satisfying_lifting"); too high, the
// box tips over (false, "cargo_overturn", 2 s after its animation); too low, the fork strains, the
// forklift breaks down (false, "insufficient_lifting_height", 0.7 s after its breakdown animation).
// Only the z of the box's markers is driven to; the forklift keeps its own x and y.
// Editor-set: "animator", "repeater" (its breakdown clip ends with "InvokeEvent"), "idleState",
// "destructionState" (a trigger of that name), "realFork", "markerFork". Injected: the scope's
// signal bus and the lifting settings.
// Depends on platform/di, platform/tween, platform/tasks, platform/anim, HapticBroker, the lifting
// pieces and the shared forklift signals.
#pragma once

#include <functional>
#include <string>

#include "game/minigames/lifting_forklift/fallen_cargo.h"
#include "game/minigames/lifting_forklift/lifting_forklift_settings.h"
#include "game/minigames/lifting_forklift/marker_fork.h"
#include "platform/anim/animator.h"
#include "platform/di/inject.h"
#include "platform/di/signal_bus.h"
#include "platform/tasks/routine.h"

namespace palvex {

class LiftingForklift : public pv::Component, public pv::di::Injected<LiftingForklift> {
 public:
  static constexpr int kDeficiencyReportDelayMs = 700;
  static constexpr int kFailureReportDelayMs = 2000;

  void Init(pv::di::SignalBus& signalBus, const LiftingForkliftSettings& settings);
  using InjectMethod = pv::di::Method<&LiftingForklift::Init>;

  // Pressed: the marker starts (or, in the tutorial, resumes) its sweep. Released: when the marker
  // chose a height, the lift begins and TutorialsDoneSignal goes out.
  void HandleCollectButtonSignal(const CollectButtonSignal& signal);
  // Drives to the box; the button is enabled on arrival.
  void MoveToNextCargo(FallenCargo& cargo);
  void MoveToCargoForInteraction(FallenCargo& cargo);
  void PlayLiftingAnimation(FallenCargo& cargo);
  // Tweens the forklift to the world z `offset` at `speed` units per second; returns the duration.
  float MoveForklift(float offset, float speed, std::function<void()> action = {});
  // Tweens the real fork to the local height `offset`.
  void MoveRealFork(float offset, float duration, std::function<void()> action = {});
  // The breakdown: a medium vibration and the destruction animation.
  void PlayDestroy();
  // After a revive: the failed box is reset and the forklift comes back to it from 2 units behind
  // its preparation point.
  void ResetStateOnContinue();

  FallenCargo* currentCargo() const { return currentCargo_.get(); }
  LiftingResult behaviour() const { return behaviour_; }
  MarkerFork& Marker() const;
  pv::Transform& RealFork() const;

  pv::Handle<pv::anim::Animator> animator;
  pv::Handle<AnimationEventRepeater> repeater;
  std::string idleState = "idle";
  std::string destructionState = "game_over";
  pv::Handle<pv::SceneObject> realFork;
  pv::Handle<MarkerFork> markerFork;

  void VisitFields(pv::assets::FieldReader& f) {
    f("animator", animator)("repeater", repeater)("idleState", idleState)("destructionState", destructionState)(
        "realFork", realFork)("markerFork", markerFork);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCargoAnimationDone();
  void HandleAnimationEnd();
  pv::Routine ReportAfter(int milliseconds, StageCompleteSignal signal);

  pv::Handle<pv::di::SignalBus> signalBus_;  // the scope's bus ends before the objects are disabled
  const LiftingForkliftSettings* settings_ = nullptr;
  pv::di::SignalSubscription onCollectButton_;
  pv::ConnectionId onAnimationEnd_ = 0;
  pv::Handle<FallenCargo> currentCargo_;
  LiftingResult behaviour_ = LiftingResult::Ideal;
};

}  // namespace palvex
