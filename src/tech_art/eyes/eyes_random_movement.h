// EyesRandomMovement: glances around inside the handler's cone until stopped. It glides to a random
// direction (angles uniform within the constraint, at the focus distance it started with), then
// repeatedly, with chance `chanceForChange`, glides to a new one, and idles for `idleDuration`
// seconds, drifting by up to `innerConeAngle` degrees around the last angles along smooth noise.
// The focus follows its moving target by exponential smoothing: fast while gliding, at
// `idleMovementSpeed` while idling. Each axis of the idle drift takes its own noise sample.
// Depends on BaseEyesMovement and PerlinNoise.
#pragma once

#include <random>

#include "tech_art/eyes/eyes_movement.h"

namespace palvex::tech_art {

class EyesRandomMovement : public BaseEyesMovement {
 public:
  static constexpr float kGlideSpeed = 10;

  float innerConeAngle = 10;
  float idleDuration = 2;
  float chanceForChange = 0.5f;
  float idleMovementSpeed = 0.5f;

  void UpdateHandler() override;
  // Seeds the random choices (tests and replays); a random seed otherwise.
  void Seed(unsigned seed) { random_.seed(seed); }
  bool running() const { return movement_ != 0; }

  void VisitFields(pv::assets::FieldReader& f) {
    BaseEyesMovement::VisitFields(f);
    f("innerConeAngle", innerConeAngle)("idleDuration", idleDuration)("chanceForChange", chanceForChange);
    f("idleMovementSpeed", idleMovementSpeed);
  }

 protected:
  void OnStart() override;
  void OnStop() override;

 private:
  // One routine for the whole pattern, so that stopping it stops every phase.
  pv::Routine Movement();
  // The focus point at the given head-space angles (degrees), at the original distance.
  pv::Vec3 TargetAt(pv::Vec2 angles) const;
  float Uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random_); }

  float originalDistance_ = 1;
  float currMovementSpeed_ = kGlideSpeed;
  pv::RoutineId movement_ = 0;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace palvex::tech_art
