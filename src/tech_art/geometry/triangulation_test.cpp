/*
 * Uses the collected ring both as the triangulator's input and as the mesh's vertices, so the
 * returned indices fit without remapping.
 */
#include "tech_art/geometry/triangulation_test.h"

#include "platform/assets/registry.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "tech_art/geometry/triangulator.h"

namespace palvex::tech_art {

void TriangulationTest::Execute() {
  if (!filter) {
    pv::log::Error("TriangulationTest on '" + sceneObject().name() + "': no filter to show the triangles");
    return;
  }
  std::vector<pv::Vec3> ring;
  for (const auto& point : transforms) {
    // A missing object closes the ring across its gap: of four objects without the second, the
    // rest become vertices 0, 1 and 2.
    if (point) ring.push_back(point->transform().position());
  }
  auto mesh = std::make_shared<pv::render::Mesh>("Triangulation");
  std::vector<std::uint32_t> tris = Triangulator::Execute(ring);
  // Moving the ring empties it, so the triangulator has to read it first.
  mesh->SetVertices(std::move(ring));
  mesh->SetTriangles(std::move(tris));
  filter->SetMesh(std::move(mesh));
}

PV_REGISTER_COMPONENT(TriangulationTest, "TriangulationTest");

}  // namespace palvex::tech_art
