// LoaderView: the scene part of the loader, on its root, which carries the loader's rigid body.
// It names the parts the LoaderController moves: the navigator pivot, the fork (moved along its
// local vertical axis; its collider is tagged "Fork"), the cargo slot on the fork, the front
// collider (off once the cargo is on the fork), the wall sensor, the driven and steered wheels, the
// extra wheels (hidden on a crash), the low ballast that keeps the loader upright, and the roof
// sensor, whose touch of the ground it raises as RoofOnGround.
// Depends on the engine core, platform/physics and the loader's parts.
#pragma once

#include <string>
#include <vector>

#include "game/minigames/driver/roof_sensor.h"
#include "game/minigames/driver/wall_listener.h"
#include "game/minigames/driver/wheel.h"
#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace palvex::driver {

class LoaderView : public pv::Component {
 public:
  pv::Event<> RoofOnGround;

  // These three throw std::logic_error when their field is not set (the content check reports it).
  pv::Transform& Navigator() const;
  pv::Transform& Fork() const;
  pv::Transform& CargoContainer() const;
  const std::vector<pv::Handle<pv::SceneObject>>& AdditionalWheels() const { return additionalWheels; }
  pv::SceneObject* LowWeight() const { return lowWeight.get(); }
  pv::physics::Rigidbody* RigidBody() const { return rb_.get(); }
  const std::vector<pv::Handle<Wheel>>& Wheels() const { return wheels; }
  bool CloseToWall() const { return wallListener && wallListener->CloseToWall(); }

  // The fields the loader cannot do without that are not set ("navigator", "fork", "cargoContainer").
  std::vector<std::string> MissingParts() const;

  void ForwardColliderActivity(bool status);
  // Every wheel: Rotate(angle), then Speed(speed).
  void UpdateWheel(float angle, float speed);

  void VisitFields(pv::assets::FieldReader& f) {
    f("navigator", navigator)("fork", fork)("cargoContainer", cargoContainer)("forwardCollider", forwardCollider);
    f("wallListener", wallListener)("roofSensor", roofSensor)("wheels", wheels)("additionalWheels", additionalWheels);
    f("lowWeight", lowWeight);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  pv::Transform& Required(const pv::Handle<pv::SceneObject>& part, const char* field) const;

  pv::Handle<pv::SceneObject> navigator;
  pv::Handle<pv::SceneObject> fork;
  pv::Handle<pv::SceneObject> cargoContainer;
  pv::Handle<pv::physics::Collider> forwardCollider;
  pv::Handle<WallListener> wallListener;
  pv::Handle<RoofSensor> roofSensor;
  std::vector<pv::Handle<Wheel>> wheels;
  std::vector<pv::Handle<pv::SceneObject>> additionalWheels;
  pv::Handle<pv::SceneObject> lowWeight;

  pv::Handle<pv::physics::Rigidbody> rb_;
  pv::ConnectionId roofTouched_ = 0;
};

}  // namespace palvex::driver
