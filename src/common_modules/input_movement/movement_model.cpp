/*
 * Links a model's listening to its Start and Stop, which pass the same object so that what was
 * subscribed is what gets removed.
 */
#include "common_modules/input_movement/movement_model.h"

namespace palvex {

void BaseMovementModel::Inject(IPlayerInput& playerInput, const MovementSettings& movementSettings) {
  // Built on the input's own lifetime, the handle tests false once the input is gone.
  input = pv::Handle<IPlayerInput>(&playerInput, playerInput.lifetime());
  settings = &movementSettings;
}

void BaseMovementModel::Start() {
  if (input) input->Subscribe(static_cast<IInputListener&>(*this));
}

void BaseMovementModel::Stop() {
  if (input) input->Unsubscribe(static_cast<IInputListener&>(*this));
}

}  // namespace palvex
