#include "common_modules/input_movement/eight_movement_model.h"

#include <glm/geometric.hpp>

#include "platform/engine/transform.h"

namespace palvex {
namespace {

constexpr float kTiny = 1e-5f;

// The unit vector along v, or zero for a vector too short to have a direction.
pv::Vec3 Direction(const pv::Vec3& v) {
  float length = glm::length(v);
  return length > kTiny ? v / length : pv::Vec3(0);
}

}  // namespace

void EightMovementModel::OnInputDrag(pv::Vec2, pv::Vec2 offset) {
  inputValue_ = pv::Vec3(offset.x, 0, offset.y) * settings->InputSensitivity();
}

void EightMovementModel::OnInputFinished() { inputValue_ = settings->ConstantForce(); }

void EightMovementModel::Update(float deltaTime) {
  if (!rigidbody) return;
  float magnitude = glm::length(inputValue_);
  dir_ = Direction(pv::math::Lerp(dir_, Direction(inputValue_), pv::math::Clamp01(settings->RotationSpeed() * deltaTime)));

  float maxSpeed = settings->MaxSpeed();
  float wanted = speed_ + magnitude;
  float damping = pv::math::Clamp01(settings->SpeedDamping().Evaluate(maxSpeed > 0 ? wanted / maxSpeed : 1));
  speed_ = pv::math::Lerp(maxSpeed, wanted, damping) * settings->Drag();

  // Through the transform, which a kinematic body follows in the next physics step just as it
  // follows MovePosition; unlike the body's own pose, the transform already holds the moves of
  // frames that had no physics step yet, so none of them is lost.
  pv::Transform& body = rigidbody->transform();
  pv::Vec3 position = body.position() + dir_ * (speed_ * deltaTime);
  if (dir_ == pv::Vec3(0)) {
    body.SetPosition(position);
  } else {
    body.SetPositionAndRotation(position, pv::math::LookRotation(dir_));
  }
}

}  // namespace palvex
