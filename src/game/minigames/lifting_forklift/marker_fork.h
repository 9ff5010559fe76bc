// MarkerFork: the marker that sweeps up and down in front of the forklift while the button is held,
// coloured by what its height would do to the current box (green ideal, yellow acceptable, red too
// low or too high). StartSelection starts the sweep from the bottom (bottom to top in
// `selectionSpeed` seconds, back again, for as long as it runs); StopSelection fixes the height,
// disables the button and hides the marker where it is.
// In the tutorial the marker stops by itself the first time it turns green (ForkInGreenZoneSignal),
// and a release before that pauses the sweep instead of choosing (FirstTutorialEnableSignal brings
// the "hold" hint back); the next press resumes it where it stopped.
// Editor-set: "currTransform" (the marker's transform, moved by the sweep), "greenView",
// "yellowView", "redView". Injected: the scope's signal bus and the lifting settings.
// Depends on platform/di, platform/tween, FallenCargo and the lifting signals.
#pragma once

#include "game/minigames/lifting_forklift/fallen_cargo.h"
#include "game/minigames/lifting_forklift/lifting_forklift_settings.h"
#include "game/minigames/lifting_forklift/lifting_signals.h"
#include "game/minigames/loading_forklift/forklift_control_signals.h"
#include "platform/di/inject.h"
#include "platform/di/signal_bus.h"
#include "platform/tween/tween.h"

namespace palvex {

class MarkerFork : public pv::Component, public pv::di::Injected<MarkerFork> {
 public:
  void Init(pv::di::SignalBus& signalBus, const LiftingForkliftSettings& settings);
  using InjectMethod = pv::di::Method<&MarkerFork::Init>;

  void StartSelection(FallenCargo& target);
  // True when a height was chosen; false when the tutorial paused the sweep instead, or when no
  // sweep was running (nothing changes then).
  bool StopSelection();
  void SetView(ViewType type);

  pv::Transform& CurrTransform() const;
  // The marker's height, in its parent's frame: what a release would choose.
  float Height() const { return CurrTransform().localPosition().y; }
  bool isInTutorial() const { return isInTutorial_; }
  bool isInHeightSelection() const { return isInHeightSelection_; }
  bool sweepPlaying() const { return forkLeveringTween_.playing(); }
  LiftingResult currentState() const { return currentState_; }

  pv::Handle<pv::SceneObject> currTransform;
  pv::Handle<pv::SceneObject> greenView;
  pv::Handle<pv::SceneObject> yellowView;
  pv::Handle<pv::SceneObject> redView;

  void VisitFields(pv::assets::FieldReader& f) {
    f("currTransform", currTransform)("greenView", greenView)("yellowView", yellowView)("redView", redView);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void VisualizeForkZoneState();
  void CheckIsInGreenZone();

  pv::Handle<pv::di::SignalBus> signalBus_;  // the scope's bus ends before the objects are disabled
  const LiftingForkliftSettings* settings_ = nullptr;
  pv::di::SignalSubscription onNeedShowTutorials_;
  bool isInTutorial_ = false;
  bool isInHeightSelection_ = false;
  bool tutorialCancelled_ = false;
  pv::tween::Tween forkLeveringTween_;
  pv::Handle<FallenCargo> currentCargo_;
  LiftingResult currentState_ = LiftingResult::Ideal;
};

}  // namespace palvex
