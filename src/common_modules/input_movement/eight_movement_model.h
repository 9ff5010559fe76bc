// EightMovementModel: steers the body toward the direction of the last drag, at a speed that grows
// with the input and is damped toward MaxSpeed; once the finger lifts, ConstantForce is the input.
// Each Update turns the heading toward the input by RotationSpeed × deltaTime, moves the body
// along the heading and points its forward axis (+Z) there. A drag's screen offset (x, y) steers
// in the ground plane as (x, 0, y).
// Depends on BaseMovementModel.
#pragma once

#include "common_modules/input_movement/movement_model.h"

namespace palvex {

class EightMovementModel : public BaseMovementModel {
 public:
  void Update(float deltaTime) override;
  void OnInputHold(pv::Vec2) override {}
  void OnInputDrag(pv::Vec2 inputPos, pv::Vec2 offset) override;
  void OnInputFinished() override;

  float speed() const { return speed_; }
  const pv::Vec3& dir() const { return dir_; }

 private:
  float speed_ = 0;
  pv::Vec3 dir_{0, 0, 0};
  pv::Vec3 inputValue_{0, 0, 1};
};

}  // namespace palvex
