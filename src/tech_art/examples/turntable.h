// Turntable: spins its object by `degreesPerSecond` (Euler degrees about each axis) of game time,
// so that an example's mesh is seen from every side.
// Depends on the engine core.
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace palvex::tech_art {

class Turntable : public pv::Component {
 public:
  pv::Vec3 degreesPerSecond{0, 30, 0};

  void VisitFields(pv::assets::FieldReader& f) { f("degreesPerSecond", degreesPerSecond); }

 protected:
  void Update() override;
};

}  // namespace palvex::tech_art
