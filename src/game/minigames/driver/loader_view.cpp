/*
 * Gives the loader's logic its scene parts and passes wheel commands on. Awake() finds the rigid
 * body and links the roof sensor to RoofOnGround, so neither works before it has run. An unset
 * navigator, fork or cargo slot throws on access, while the other parts are skipped when unset.
 */
#include "game/minigames/driver/loader_view.h"

#include <stdexcept>
#include <string>

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"

namespace palvex::driver {

void LoaderView::Awake() {
  if (auto* body = sceneObject().GetComponent<pv::physics::Rigidbody>()) rb_ = pv::HandleOf(*body);
  if (roofSensor) roofTouched_ = roofSensor->Touched.Subscribe([this] { RoofOnGround.Raise(); });
}

void LoaderView::OnDestroy() {
  // The callback made in Awake() holds this view's address, so it must not outlive the view.
  if (roofSensor) roofSensor->Touched.Unsubscribe(roofTouched_);
}

pv::Transform& LoaderView::Required(const pv::Handle<pv::SceneObject>& part, const char* field) const {
  if (!part) throw std::logic_error(std::string("LoaderView: the field '") + field + "' is not set");
  return part->transform();
}

std::vector<std::string> LoaderView::MissingParts() const {
  std::vector<std::string> missing;
  // These names match the ones the three getters below pass to Required(); a new required part
  // belongs in both places.
  for (auto [name, part] : {std::pair{"navigator", &navigator}, {"fork", &fork}, {"cargoContainer", &cargoContainer}}) {
    if (!*part) missing.push_back(name);
  }
  return missing;
}

pv::Transform& LoaderView::Navigator() const { return Required(navigator, "navigator"); }
pv::Transform& LoaderView::Fork() const { return Required(fork, "fork"); }
pv::Transform& LoaderView::CargoContainer() const { return Required(cargoContainer, "cargoContainer"); }

void LoaderView::ForwardColliderActivity(bool status) {
  if (forwardCollider) forwardCollider->SetEnabled(status);
}

void LoaderView::UpdateWheel(float angle, float speed) {
  for (const auto& wheel : wheels) {
    if (!wheel) continue;
    wheel->Rotate(angle);
    wheel->Speed(speed);
  }
}

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::LoaderView, "LoaderView");
