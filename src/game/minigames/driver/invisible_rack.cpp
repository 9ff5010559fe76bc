/*
 * Swaps a rack's model for its shadow and counts frames until the model returns.
 */
#include "game/minigames/driver/invisible_rack.h"

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"

namespace palvex::driver {

void InvisibleRack::Show(bool visible) {
  if (shadow) shadow->SetActive(!visible);
  if (model) model->SetActive(visible);
}

void InvisibleRack::Hide() {
  Show(false);
  // Each call restarts the full count, so repeated hits don't add up.
  counter.Restart(kFramesHidden);
}

void InvisibleRack::Update() {
  if (counter.Tick()) Show(true);
}

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::InvisibleRack, "InvisibleRack");
