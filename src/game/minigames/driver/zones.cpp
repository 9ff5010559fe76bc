/*
 * Turns the first accepted trigger contact of a zone into calls: the loading zone gives its cargo
 * to the loader, and the unloading zone reports to the mini-game controller. Each has its own
 * isInteractable flag, which that contact clears and nothing sets again. Injection has to come
 * first: a contact before it is ignored and does not use up the zone.
 */
#include "game/minigames/driver/zones.h"

#include "game/minigames/driver/driver_mini_game_controller.h"
#include "game/minigames/driver/loader_controller.h"
#include "platform/assets/registry.h"
#include "platform/di/container.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/collider.h"

namespace palvex::driver {

void BaseZone::Move(const AvailableZone& zone) {
  transform().SetPositionAndRotation(zone.transform().position(), zone.transform().rotation());
}

void BaseZone::ArrowActivity(bool status) {
  if (arrow) arrow->SetActive(status);
}

void LoadingZone::Construct(LoaderController& loader, UnloadingZone& unloadingZone) {
  loader_ = &loader;
  unloadingZone_ = &unloadingZone;
}

void LoadingZone::Start() {
  if (vfx) vfx->SetActive(false);
}

void LoadingZone::OnTriggerEnter(pv::physics::Collider& other) {
  if (!isInteractable || !other.sceneObject().CompareTag("Fork") || !loader_) return;
  isInteractable = false;
  if (vfx) vfx->SetActive(true);
  ArrowActivity(false);
  if (cargo) loader_->SetCargo(*cargo);
  // The position is copied, so the unloading zone has to stand in its final place by now; the
  // navigator would not follow a later Move().
  if (unloadingZone_) loader_->AddNavigatorTarget(unloadingZone_->transform().position());
}

void UnloadingZone::InjectFrom(pv::di::DiContainer& container) { pv::di::CallInjectMethod(container, *this); }

void UnloadingZone::OnTriggerEnter(pv::physics::Collider&) {
  if (!isInteractable || !controller_) return;
  isInteractable = false;
  controller_->TruckContact(true);
}

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::AvailableZone, "AvailableZone");
PV_REGISTER_COMPONENT(palvex::driver::LoadingZone, "LoadingZone");
PV_REGISTER_COMPONENT(palvex::driver::UnloadingZone, "UnloadingZone");
