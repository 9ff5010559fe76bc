/*
 * Reduces each frame's test to one bool and compares it with the stored answer, so a steady state
 * logs nothing.
 */
#include "tech_art/geometry/depth_intersection_test.h"

#include "platform/assets/registry.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "tech_art/geometry/depth_intersection.h"

namespace palvex::tech_art {

void DepthIntersectionTest::Update() {
  // The checks short-circuit from left to right, so the mesh is dereferenced only once it is known
  // to exist. A reference lost while intersecting turns the answer false, which is logged like any
  // other change.
  const bool now = knife && model && renderer && renderer->mesh() &&
                   DepthIntersection::Intersect(knife->transform(), model->transform(), *renderer->mesh(), depth,
                                                maxDepth);
  if (now == intersecting_) return;
  intersecting_ = now;
  pv::log::Info("DepthIntersectionTest on '" + sceneObject().name() + "': the model " +
                (now ? "reaches" : "does not reach") + " the depth on both sides of the knife");
}

PV_REGISTER_COMPONENT(DepthIntersectionTest, "DepthIntersectionTest");

}  // namespace palvex::tech_art
