// The places of the driver game. AvailableZone: a marker (a position, a rotation and an id) that a
// layout names. IZoneCompatible: what can be put on a marker (the zones here, the loader).
// BaseZone: a zone with a pointer arrow; Move() copies a marker's world pose.
// LoadingZone: the pallet with the cargo. The first collider tagged "Fork" that enters its trigger
// (the fork, lowered) makes the loader take the cargo, and the navigator turns to the truck.
// UnloadingZone: the truck. The first collider that enters its trigger reports the truck contact;
// its trigger lies on a layer that meets only the cargo ("Truck" against "Cargo"), so it is the
// carried cargo that arrives. Both zones act once.
// Depends on the engine core, platform/physics, platform/di (injection) and the loader controller.
#pragma once

#include "game/minigames/driver/cargo.h"
#include "platform/assets/fields.h"
#include "platform/di/inject.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/physics/collision_listener.h"

namespace palvex::driver {

class AvailableZone;
class DriverMiniGameController;
class LoaderController;
class UnloadingZone;

class IZoneCompatible {
 public:
  virtual void Move(const AvailableZone& zone) = 0;

 protected:
  ~IZoneCompatible() = default;
};

class AvailableZone : public pv::Component {
 public:
  int Id() const { return id; }

  void VisitFields(pv::assets::FieldReader& f) { f("id", id); }

 private:
  int id = 0;
};

class BaseZone : public pv::Component, public IZoneCompatible {
 public:
  void Move(const AvailableZone& zone) override;
  void ArrowActivity(bool status);

  void VisitFields(pv::assets::FieldReader& f) { f("arrow", arrow); }

 protected:
  pv::Handle<pv::SceneObject> arrow;
};

class LoadingZone : public BaseZone, public pv::physics::ICollisionListener, public pv::di::Injected<LoadingZone> {
 public:
  void Construct(LoaderController& loader, UnloadingZone& unloadingZone);
  using InjectMethod = pv::di::Method<&LoadingZone::Construct>;

  void OnTriggerEnter(pv::physics::Collider& other) override;

  void VisitFields(pv::assets::FieldReader& f) {
    BaseZone::VisitFields(f);
    f("cargo", cargo)("vfx", vfx);
  }

 protected:
  void Start() override;

 private:
  pv::Handle<Cargo> cargo;
  pv::Handle<pv::SceneObject> vfx;
  bool isInteractable = true;
  LoaderController* loader_ = nullptr;  // both live as long as the mini-game's scope
  UnloadingZone* unloadingZone_ = nullptr;
};

// Injectable by hand rather than through di::Injected<Self>: its injection needs the controller
// complete, which this header can only declare, so it is defined in zones.cpp.
class UnloadingZone : public BaseZone, public pv::physics::ICollisionListener, public pv::di::Injectable {
 public:
  void Construct(DriverMiniGameController& controller) { controller_ = &controller; }
  using InjectMethod = pv::di::Method<&UnloadingZone::Construct>;
  void InjectFrom(pv::di::DiContainer& container) override;

  void OnTriggerEnter(pv::physics::Collider& other) override;

 protected:
  void Awake() override { ArrowActivity(false); }

 private:
  bool isInteractable = true;
  DriverMiniGameController* controller_ = nullptr;  // lives as long as the mini-game's scope
};

}  // namespace palvex::driver
