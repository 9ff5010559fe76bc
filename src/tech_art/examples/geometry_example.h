// GeometryExample: runs the geometry tools of a scene once it has started: the triangulator over
// `triangulation`'s ring, and a new convex hull of `hull`'s heap every `hullEvery` seconds (0:
// once), so the hull is seen to change. A copy of `vertexDot` marks each vertex of `plane`'s mesh,
// so a flat generated plane shows how its vertices were moved.
// Depends on the engine core, the content (for the dots), TriangulationTest and ConvexerTest.
#pragma once

#include <memory>

#include "platform/assets/fields.h"
#include "platform/assets/template.h"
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
  pv::Handle<pv::render::MeshRenderer> plane;
  std::shared_ptr<const pv::assets::Template> vertexDot;

  void VisitFields(pv::assets::FieldReader& f) {
    f("triangulation", triangulation)("hull", hull)("hullEvery", hullEvery)("plane", plane)("vertexDot", vertexDot);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  void MarkPlaneVertices();
  double nextHull_ = 0;
};

}  // namespace palvex::tech_art
