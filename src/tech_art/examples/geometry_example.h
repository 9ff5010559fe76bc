// GeometryExample: runs the geometry tools of a scene once it has started: the triangulator over
// `triangulation`'s ring, and a new convex hull of `hull`'s heap every `hullEvery` seconds (0:
// once), so the hull is seen to change.
// Depends on the engine core, TriangulationTest and ConvexerTest.
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "tech_art/geometry/convexer_test.h"
#include "tech_art/geometry/triangulation_test.h"

namespace palvex::tech_art {

class GeometryExample : public pv::Component {
 public:
  pv::Handle<TriangulationTest> triangulation;
  pv::Handle<ConvexerTest> hull;
  float hullEvery = 3;

  void VisitFields(pv::assets::FieldReader& f) { f("triangulation", triangulation)("hull", hull)("hullEvery", hullEvery); }

 protected:
  void Start() override;
  void Update() override;

 private:
  double nextHull_ = 0;
};

}  // namespace palvex::tech_art
