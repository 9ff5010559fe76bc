/*
 * Looks up the layer number once in Awake, then compares it with the layer of each collider that
 * enters and raises Touched on a match only.
 */
#include "game/minigames/driver/roof_sensor.h"

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace palvex::driver {

void RoofSensor::Awake() { groundLayer_ = pv::physics::Attach(engine()).layers().NameToLayer("Ground"); }

void RoofSensor::OnTriggerEnter(pv::physics::Collider& other) {
  if (other.sceneObject().layer() == groundLayer_) Touched.Raise();
}

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::RoofSensor, "RoofSensor");
