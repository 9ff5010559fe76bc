#include "autoplay/loading_pilot.h"

#include <cmath>

#include "game/minigames/loading_forklift/fork_height_cue.h"
#include "game/minigames/loading_forklift/loading_forklift.h"
#include "game/minigames/loading_forklift/panel_button.h"
#include "game/minigames/loading_forklift/steering_wheel.h"
#include "platform/engine/scene_object.h"

namespace palvex::autoplay {

void LoadingPilot::PlayGame() {
  auto& forklift = *root().GetComponentInChildren<LoadingForklift>(true);
  auto& lever = *root().GetComponentInChildren<SteeringWheel>(true);
  auto& button = *root().GetComponentInChildren<PanelButton>(true);
  auto* cue = root().GetComponentInChildren<ForkHeightCue>(true);
  pv::Vec2 thumb = ScreenPointOf(lever.transform().position());
  float reach = hands().thumbReach * screenWidth();

  React();
  // Sideways to the rack: the load in front of the shelf's middle.
  Drag(thumb, {-reach, 0});
  auto atShelf = [&] {
    float x = forklift.forkOrigin->transform().position().x, rack = forklift.storageRack->transform().position().x;
    return forklift.IsInRange() && std::abs(x - rack) < 0.5f;
  };
  if (!Notice(atShelf)) return;
  FingerUp();
  Moment("at_shelf");
  // Lever back to neutral (it ignores input meanwhile), then up until the marks light.
  Wait(0.15);
  React();
  Drag(thumb, {0, reach});
  if (!Notice([&] { return cue ? cue->lit() : forklift.ChekForkInCorrectState(); })) return;
  FingerUp();
  Moment("fork_in_band");
  React();
  Notice([&] { return button.IsEnabled(); });
  Tap(ScreenPointOf(button.transform().position()));
}

}  // namespace palvex::autoplay
