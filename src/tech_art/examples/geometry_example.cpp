/*
 * Runs the triangulator, the first hull and the vertex dots once at the start, then only the hull
 * again on a timer. Each tool is optional, and an unset one is skipped without stopping the
 * others.
 */
#include "tech_art/examples/geometry_example.h"

#include "platform/assets/content.h"
#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/engine.h"

namespace palvex::tech_art {

void GeometryExample::Start() {
  if (triangulation) triangulation->Execute();
  if (hull) hull->Generate();
  MarkPlaneVertices();
  nextHull_ = engine().time().time + hullEvery;
}

void GeometryExample::MarkPlaneVertices() {
  auto* content = engine().FindSubsystem<pv::assets::Content>();
  if (!plane || !plane->mesh() || !vertexDot || !content) return;
  pv::Transform& space = plane->transform();
  for (const pv::Vec3& vertex : plane->mesh()->vertices()) {
    // The dots are children of the plane, so they move along with it.
    pv::SceneObject& dot = content->Instantiate(*vertexDot, {.scene = sceneObject().scene(), .parent = &space, .beforeActivation = {}});
    dot.transform().SetPosition(space.TransformPoint(vertex));
  }
}

void GeometryExample::Update() {
  if (!hull || hullEvery <= 0 || engine().time().time < nextHull_) return;
  hull->Generate();
  // Adding to the due time, not the current time, keeps late frames from shifting the schedule:
  // due at 13 and run at 13.2, the next is still due at 16.
  nextHull_ += hullEvery;
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::GeometryExample, "GeometryExample");
