/*
 * Gives each cargo one random look on waking, moves it between parents and shows its success
 * effect.
 */
#include "game/minigames/driver/cargo.h"

#include <random>

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"

namespace palvex::driver {

namespace {

void SetActive(const pv::Handle<pv::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void Cargo::Awake() {
  SetActive(vfxFail, false);
  SetActive(vfxWin, false);
  // Without models the range below would be 0 to -1, which the distribution does not allow.
  if (models.empty()) return;
  // Shared by all cargos and seeded once, on first use.
  static std::mt19937 random{std::random_device{}()};
  int shown = std::uniform_int_distribution<int>(0, int(models.size()) - 1)(random);
  for (int i = 0; i < int(models.size()); ++i) SetActive(models[i], i == shown);
}

void Cargo::SetParent(pv::Transform* parent) { transform().SetParent(parent); }

void Cargo::UnloadCargo() { SetActive(vfxWin, true); }

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::Cargo, "Cargo");
