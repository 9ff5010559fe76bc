// Points spread evenly over a sphere along a golden-angle spiral, from the +Z pole (index 0) to the
// -Z pole (index count - 1). DistributionTest shows them: a component that, when it starts, places
// a small sphere at each of its `count` points (in its object's space), for looking at a layout.
// Depends on the engine core and the renderer's shapes.
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace palvex::tech_art {

namespace EvenSphereDistribution {
// Point `index` of `count` on a sphere of `radius` around the origin; the origin when count < 2.
pv::Vec3 Calculate(int count, int index, float radius);
}  // namespace EvenSphereDistribution

class DistributionTest : public pv::Component {
 public:
  int count = 32;
  float radius = 1;

  void VisitFields(pv::assets::FieldReader& f) { f("count", count)("radius", radius); }

 protected:
  void Start() override;
};

}  // namespace palvex::tech_art
