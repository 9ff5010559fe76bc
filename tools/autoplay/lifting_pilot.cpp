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
  // The sweep starts at the bottom; its top is known once the marker has turned there.
  float low = marker.Height(), high = low, previous = low;
  bool topSeen = false;
  float ahead = float(hands().reaction + attachedEngine().time().deltaTime);  // the release lands a frame after the hand
  auto greenAhead = [&] {
    if (game.secondTutorial && game.secondTutorial->activeSelf()) return true;  // the hint says so
    FallenCargo* cargo = forklift.currentCargo();
    float now = marker.Height(), speed = (now - previous) / float(attachedEngine().time().deltaTime);
    if (now < previous && !topSeen) topSeen = true;
    previous = now;
    low = std::min(low, now);
    high = std::max(high, now);
    if (!cargo || !marker.sweepPlaying() || speed == 0) return false;
    float then = now + speed * ahead;
    if (topSeen && then > high) then = 2 * high - then;
    if (then < low) then = 2 * low - then;
    return cargo->PredicateNextBehaviour(then) == LiftingResult::Ideal;
  };
  // Seen one frame after the press; the reaction time runs inside Notice.
  Frame();
  bool released = Notice(greenAhead);
  if (fingerDown()) FingerUp();
  return released;
}

}  // namespace palvex::autoplay
