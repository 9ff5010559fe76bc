// PlayerMovementExample: an example of the modules in use. Its injection method builds an
// EightMovementModel for its `rigidbody`; on its first frame it starts the model, every frame it
// updates it with the frame time, and when disabled it stops it.
// Depends on MovementModelsFactory, EightMovementModel, platform/physics.
#pragma once

#include <memory>

#include "common_modules/input_movement/movement_models_factory.h"
#include "platform/assets/fields.h"
#include "platform/di/inject.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/physics/rigidbody.h"

namespace palvex {

class PlayerMovementExample : public pv::Component, public pv::di::Injected<PlayerMovementExample> {
 public:
  pv::Handle<pv::physics::Rigidbody> rigidbody;

  void Construct(MovementModelsFactory& factory);
  using InjectMethod = pv::di::Method<&PlayerMovementExample::Construct>;

  // The model, once injected (nullptr before, or without a body).
  IMovementModel* model() const { return model_.get(); }

  void VisitFields(pv::assets::FieldReader& f) { f("rigidbody", rigidbody); }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::unique_ptr<IMovementModel> model_;
};

}  // namespace palvex
