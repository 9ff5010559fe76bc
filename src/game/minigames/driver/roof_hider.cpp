/*
 * Hides the roof on each trigger contact and restarts a countdown, which Update ticks until it
 * returns true and the roof is shown again.
 */
#include "game/minigames/driver/roof_hider.h"

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"

namespace palvex::driver {

void RoofHider::OnTriggerStay(pv::physics::Collider&) {
  if (roof) roof->SetActive(false);
  roofStatus.Restart(kFramesToShow);
}

void RoofHider::Update() {
  if (roofStatus.Tick() && roof) roof->SetActive(true);
}

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::RoofHider, "RoofHider");
