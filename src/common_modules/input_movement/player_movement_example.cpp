/*
 * Forwards a component's lifecycle to a movement model made at injection, guarding each call
 * because the model stays null when no body was set.
 */
#include "common_modules/input_movement/player_movement_example.h"

#include "common_modules/input_movement/eight_movement_model.h"
#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace palvex {

void PlayerMovementExample::Construct(MovementModelsFactory& factory) {
  if (!rigidbody) {
    pv::log::Error("PlayerMovementExample::Construct(): the field 'rigidbody' is not set");
    return;
  }
  // The factory hands the model back already initialised with the body, so Start only has to begin
  // listening.
  model_ = factory.Build<EightMovementModel>(*rigidbody);
}

void PlayerMovementExample::Start() {
  if (model_) model_->Start();
}

void PlayerMovementExample::Update() {
  if (model_) model_->Update(float(engine().time().deltaTime));
}

void PlayerMovementExample::OnDisable() {
  if (model_) model_->Stop();
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::PlayerMovementExample, "PlayerMovementExample");
