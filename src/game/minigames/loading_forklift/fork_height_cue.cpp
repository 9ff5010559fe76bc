#include "game/minigames/loading_forklift/fork_height_cue.h"

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"

namespace palvex {

PV_REGISTER_COMPONENT(ForkHeightCue, "ForkHeightCue");

void ForkHeightCue::LateUpdate() {
  // After the forklift's update, so the cue matches the fork drawn this frame.
  bool inside = forklift_ && forklift_->storageRack && forklift_->fork && forklift_->ChekForkInCorrectState();
  if (inside != lit_) Show(inside);
}

void ForkHeightCue::Show(bool inside) {
  lit_ = inside;
  if (inBand) inBand->SetActive(inside);
  if (outOfBand) outOfBand->SetActive(!inside);
}

}  // namespace palvex
