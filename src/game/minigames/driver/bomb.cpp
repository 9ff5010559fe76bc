/*
 * Turns the first trigger contact into an explosion effect and a report to the mission controller.
 */
#include "game/minigames/driver/bomb.h"

#include "game/minigames/driver/driver_mini_game_controller.h"
#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"

namespace palvex::driver {

void Bomb::Awake() {
  if (vfx) vfx->SetActive(false);
}

void Bomb::OnTriggerEnter(pv::physics::Collider&) {
  // A contact that comes before the controller is injected leaves the bomb armed for the next one.
  if (!isInteractable || !controller_) return;
  isInteractable = false;
  if (vfx) vfx->SetActive(true);
  if (model) model->SetActive(false);
  controller_->BombContact(*this);
}

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::Bomb, "Bomb");
