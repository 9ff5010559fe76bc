#include "autoplay/lifting_pilot.h"

#include "game/minigames/lifting_forklift/lifting_forklift.h"
#include "game/minigames/lifting_forklift/marker_fork.h"
#include "game/minigames/loading_forklift/panel_button.h"
#include "platform/engine/scene_object.h"

namespace palvex::autoplay {

void LiftingPilot::PlayGame() {
  auto& game = *root().GetComponent<LiftingForkliftMiniGame>();
  while (!timeUp()) {
    if (!LiftOnce(game)) return;
  }
}

bool LiftingPilot::LiftOnce(LiftingForkliftMiniGame& game) {
  auto& forklift = *root().GetComponentInChildren<LiftingForklift>(true);
  auto& button = *root().GetComponentInChildren<PanelButton>(true);
  MarkerFork& marker = forklift.Marker();
  if (!Notice([&] { return button.IsEnabled(); })) return false;
  FingerDown(ScreenPointOf(button.transform().position()));
  // Let go when the marker will show green once the hand has acted: its height a reaction time
  // ahead, at the speed it moves now (turning at the ends of its sweep).
  float low = marker.CurrTransform().localPosition().y, high = low;
  float previous = marker.Height();
  auto greenAhead = [&] {
    if (game.secondTutorial && game.secondTutorial->activeSelf()) return true;  // the hint says so
    FallenCargo* cargo = forklift.currentCargo();
    float now = marker.Height(), speed = (now - previous) / float(attachedEngine().time().deltaTime);
    previous = now;
    low = std::min(low, now);
    high = std::max(high, now);
    if (!cargo || !marker.sweepPlaying() || speed == 0) return false;
    float ahead = now + speed * float(hands().reaction);
    if (high > low && ahead > high) ahead = 2 * high - ahead;
    if (high > low && ahead < low) ahead = 2 * low - ahead;
    return cargo->PredicateNextBehaviour(ahead) == LiftingResult::Ideal;
  };
  // Seen one frame after the press; the reaction time runs inside Notice.
  Frame();
  bool released = Notice(greenAhead);
  if (fingerDown()) FingerUp();
  return released;
}

}  // namespace palvex::autoplay
