// IMovementModel: moves a rigid body from the player's gestures. Init(body) names the body,
// Start() begins listening to the input, Update(deltaTime) moves the body once, Stop() stops
// listening. BaseMovementModel does the wiring and leaves the motion to derived models; it is
// built by MovementModelsFactory, which injects the input and the settings.
// The model holds the input and the body through checked handles: when either is gone (its scope
// or scene ended first) the calls that need it do nothing.
// Depends on IPlayerInput, MovementSettings, platform/physics.
#pragma once

#include "common_modules/input_movement/input_listeners.h"
#include "common_modules/input_movement/movement_settings.h"
#include "common_modules/input_movement/player_input.h"
#include "platform/di/inject.h"
#include "platform/engine/handle.h"
#include "platform/physics/rigidbody.h"

namespace palvex {

class IMovementModel {
 public:
  virtual ~IMovementModel() = default;
  virtual void Init(pv::physics::Rigidbody& rigidbody) = 0;
  virtual void Start() = 0;
  virtual void Update(float deltaTime) = 0;
  virtual void Stop() = 0;
};

class BaseMovementModel : public IMovementModel, public IInputListener {
 public:
  void Inject(IPlayerInput& playerInput, const MovementSettings& movementSettings);
  using InjectMethod = pv::di::Method<&BaseMovementModel::Inject>;

  void Init(pv::physics::Rigidbody& body) override { rigidbody = pv::HandleOf(body); }
  void Start() override;
  void Stop() override;

 protected:
  pv::Handle<IPlayerInput> input;
  const MovementSettings* settings = nullptr;
  pv::Handle<pv::physics::Rigidbody> rigidbody;
};

}  // namespace palvex
