/*
 * Polls the pointer, turns a press and its release into events, and slides the cap between two
 * heights with a routine. Update finds the button under the pointer through At and calls
 * OnMouseDown or OnMouseUp, which raise their event and pass the move to StartTravel. Successive
 * moves share currentT, so a reversal starts from wherever the cap has got to.
 */
#include "game/minigames/loading_forklift/panel_button.h"

#include <algorithm>
#include <cmath>

#include "game/minigames/loading_forklift/panel_press.h"
#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/waits.h"

namespace palvex {

PV_REGISTER_COMPONENT(PanelButton, "PanelButton");

PanelButton* PanelButton::At(pv::Engine& engine, pv::Vec2 point) {
  pv::SceneObject* hit = PressedCollider(engine, point);
  // Climbs from the hit object through its parents; with nested buttons the nearest one wins.
  for (pv::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    if (auto* found = t->sceneObject().GetComponent<PanelButton>()) return found;
  }
  return nullptr;
}

void PanelButton::OnEnable() {
  if (signalBus_) {
    setEnabled_ = signalBus_->Subscribe<SetControlsEnabledSignal>([this](const SetControlsEnabledSignal& s) { HandleStartControls(s); });
  }
}

void PanelButton::OnDisable() {
  if (signalBus_) signalBus_->Unsubscribe(setEnabled_);
  // A button disabled in mid-press forgets it, so a release after it is enabled again raises
  // nothing.
  pressed_ = false;
}

void PanelButton::Update() {
  const pv::Input& input = engine().input();
  if (input.pointerDown() && At(engine(), input.pointerPosition()) == this) {
    // A press that lands on a dead button is no press at all: its release, after the button woke,
    // must not commit anything.
    pressed_ = isEnabled;
    OnMouseDown();
  } else if (input.pointerUp() && pressed_) {
    // The press is spent even if a signal has cleared isEnabled meanwhile: OnMouseUp then returns
    // early and the cap gets no move back up.
    pressed_ = false;
    OnMouseUp();
  }
}

void PanelButton::OnMouseDown() {
  if (!isEnabled) return;
  OnMouseMoveDown.Raise();
  StartTravel(true);
}

void PanelButton::OnMouseUp() {
  if (!isEnabled) return;
  OnMouseMoveUp.Raise();
  StartTravel(false);
}

void PanelButton::StartTravel(bool isTargetBottom) {
  // Two routines running at once would pull currentT in opposite directions.
  pv::StopRoutine(travel_);
  travel_ = pv::StartRoutine(*this, ButtonTranslateTo(isTargetBottom));
}

pv::Routine PanelButton::ButtonTranslateTo(bool isTargetBottom) {
  const float target = isTargetBottom ? 0.0f : 1.0f;
  while (isTargetBottom ? currentT > target : currentT < target) {
    float step = float(engine().time().deltaTime) * speed;
    currentT = isTargetBottom ? currentT - step : currentT + step;
    LerpButton(currentT);
    co_await pv::NextFrame();
  }
  // The last step can overshoot, say from 0.1 to -0.1. LerpButton clamps only the height it shows,
  // so currentT itself is brought back to the end here.
  currentT = target;
}

void PanelButton::LerpButton(float t) {
  if (!button) return;
  pv::Transform& cap = button->transform();
  pv::Vec3 position = cap.localPosition();
  position.y = std::lerp(bottomPosition, topPosition, std::clamp(t, 0.0f, 1.0f));
  cap.SetLocalPosition(position);
}

}  // namespace palvex
