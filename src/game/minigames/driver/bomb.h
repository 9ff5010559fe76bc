// Bomb: a mine in the yard. The first collider that enters its trigger sets it off: its effect
// shows, its model goes, and the mission controller hears of the contact. It acts once.
// Editor-set fields: "model", "vfx". Depends on the engine core, platform/physics, platform/di.
#pragma once

#include "platform/assets/fields.h"
#include "platform/di/inject.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/physics/collision_listener.h"

namespace palvex::driver {

class DriverMiniGameController;

class Bomb : public pv::Component, public pv::physics::ICollisionListener, public pv::di::Injected<Bomb> {
 public:
  void Construct(DriverMiniGameController& controller) { controller_ = &controller; }
  using InjectMethod = pv::di::Method<&Bomb::Construct>;

  bool interactable() const { return isInteractable; }

  void OnTriggerEnter(pv::physics::Collider& other) override;

  void VisitFields(pv::assets::FieldReader& f) { f("model", model)("vfx", vfx); }

 protected:
  void Awake() override;

 private:
  pv::Handle<pv::SceneObject> model;
  pv::Handle<pv::SceneObject> vfx;
  bool isInteractable = true;
  DriverMiniGameController* controller_ = nullptr;  // lives as long as the mini-game's scope
};

}  // namespace palvex::driver
