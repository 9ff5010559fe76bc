// MovementSettings: how the movement models steer a body. ConstantForce: the input the eight
// model keeps once the finger lifts; InputSensitivity: scales a drag's offset into input;
// MaxSpeed (units per second, above 0); Drag: a factor on the speed every update;
// SpeedDamping: over speed / MaxSpeed, how much of the new speed is kept against MaxSpeed (0..1);
// RotationSpeed: how fast the heading turns toward the input, per second.
// Loaded from the resource "MovementSettings". The content check rejects a MaxSpeed of 0 or less
// and damping keys out of order. Depends on platform/assets, SpeedCurve.
#pragma once

#include "common_modules/input_movement/speed_curve.h"
#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/engine/math.h"

namespace palvex {

class MovementSettings : public pv::assets::SettingsAsset {
 public:
  const pv::Vec3& ConstantForce() const { return constantForce_; }
  float InputSensitivity() const { return inputSensitivity_; }
  float MaxSpeed() const { return maxSpeed_; }
  float Drag() const { return drag_; }
  const SpeedCurve& SpeedDamping() const { return speedDamping_; }
  float RotationSpeed() const { return rotationSpeed_; }

  void VisitFields(pv::assets::FieldReader& f) {
    f("ConstantForce", constantForce_)("InputSensitivity", inputSensitivity_)("MaxSpeed", maxSpeed_)("Drag", drag_);
    f("SpeedDamping", speedDamping_)("RotationSpeed", rotationSpeed_);
  }

 private:
  pv::Vec3 constantForce_{0, 0, 0};
  float inputSensitivity_ = 1;
  float maxSpeed_ = 1;
  float drag_ = 1;
  SpeedCurve speedDamping_;
  float rotationSpeed_ = 1;
};

}  // namespace palvex
