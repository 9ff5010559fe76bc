// Tool component that tries the triangulator on a ring of objects: Execute() triangulates the world
// positions of `transforms`, in order, and gives `filter` a mesh of those vertices and triangles.
// Depends on Triangulator, the engine, the content registry and the renderer.
#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/render/mesh_renderer.h"

namespace palvex::tech_art {

class TriangulationTest : public pv::Component {
 public:
  std::vector<pv::Handle<pv::SceneObject>> transforms;
  pv::Handle<pv::render::MeshRenderer> filter;

  void VisitFields(pv::assets::FieldReader& f) { f("transforms", transforms)("filter", filter); }

  // Objects that are gone are left out of the ring; without a filter it logs an error.
  void Execute();
};

}  // namespace palvex::tech_art
