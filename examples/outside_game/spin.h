// Spin: a component of the outside game's own, turning its object about the vertical axis.
// Content names it "Spin"; its field is "degreesPerSecond".
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"

namespace outside {

class Spin : public pv::Component {
 public:
  float degreesPerSecond = 90;
  int updates = 0;  // frames it has turned in

  void VisitFields(pv::assets::FieldReader& f) { f("degreesPerSecond", degreesPerSecond); }
  void Update() override;
};

}  // namespace outside
