/*
 * UpdateMesh() checks the target and the vertex count, BuildRing() appends one copy of the unit
 * quad per segment, and ToMesh() turns the collected lists into the mesh. The positions of all
 * quads stay around the local origin; only UV channel 1 tells them apart. Drawn by a shader that
 * ignores that channel, the quads lie on top of each other.
 */
#include "tech_art/geometry/gas_fire_generator.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/registry.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "tech_art/geometry/generated_mesh_limit.h"

namespace palvex::tech_art {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kQuadVertices = 4;
}  // namespace

void GasFireGenerator::VisitFields(pv::assets::FieldReader& f) {
  f("segments", segments)("radius", radius)("size", size)("meshRenderer", meshRenderer);
}

void GasFireGenerator::Awake() {
  // A renderer set in the fields wins over the object's own. This has to come before UpdateMesh(),
  // which gives up without one.
  if (!meshRenderer) {
    if (auto* own = sceneObject().GetComponent<pv::render::MeshRenderer>()) meshRenderer = pv::HandleOf(*own);
  }
  UpdateMesh();
}

void GasFireGenerator::UpdateMesh() {
  const std::string where = "GasFireGenerator on '" + sceneObject().name() + "': ";
  if (!meshRenderer) {
    pv::log::Error(where + "no MeshRenderer to give the mesh to");
    return;
  }
  // The cast makes the product a long long, so a huge segment count cannot overflow before the
  // comparison. A negative count is taken as 0 and passes; the loop in BuildRing() then adds
  // nothing.
  if (std::max(segments, 0) * (long long)kQuadVertices > kMaxGeneratedVertices) {
    pv::log::Error(where + std::to_string(segments) + " segments are more than " +
                   std::to_string(kMaxGeneratedVertices / kQuadVertices));
    return;
  }
  meshRenderer->SetMesh(BuildRing().ToMesh());
}

SimpleMesh GasFireGenerator::BuildRing() const {
  SimpleMesh mesh("");
  const SimpleMesh segment = Segment();
  const pv::Vec3 scale(size.x, size.y, 0);
  for (int i = 0; i < segments; ++i) {
    // Splits the full turn evenly, starting at +z and going towards +x: with 4 segments, i = 1
    // gives 90 degrees and the pivot (radius, 0, 0).
    const float angle = float(i) / float(segments) * 360 * kDegreesToRadians;
    const pv::Vec3 pivot = pv::Vec3(std::sin(angle), 0, std::cos(angle)) * radius;
    AddSegment(mesh, segment, pv::math::Trs(pivot, pv::math::Identity(), scale), scale);
  }
  return mesh;
}

SimpleMesh GasFireGenerator::Segment() {
  SimpleMesh segment("");
  const pv::Vec3 vertices[] = {{-0.5f, 1, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}, {0.5f, 1, 0}};
  const std::uint32_t tris[] = {0, 2, 1, 0, 3, 2};
  const pv::Vec3 normals[] = {pv::math::Forward(), pv::math::Forward(), pv::math::Forward(), pv::math::Forward()};
  const pv::Vec4 uvs[] = {{0, 1, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}};
  segment.AddTris(tris, false);
  segment.AddVertices(vertices);
  segment.AddNormals(normals);
  segment.AddUV(uvs, 0);
  return segment;
}

void GasFireGenerator::AddSegment(SimpleMesh& mesh, const SimpleMesh& segment, const pv::Mat4& matrix,
                                  const pv::Vec3& size) {
  std::vector<pv::Vec3> vertices = segment.Vertices();
  std::vector<pv::Vec3> normals = segment.Normals();
  // Transforming the origin leaves just the matrix's translation, so the scale in the matrix does
  // not affect the pivot.
  const pv::Vec4 pivot = matrix * pv::Vec4(0, 0, 0, 1);
  std::vector<pv::Vec4> pivots(vertices.size(), pivot);
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i] *= size;
    normals[i] = pv::Vec3(matrix * pv::Vec4(normals[i], 0));
  }
  // The triangles go in before the vertices because their offset is the vertex count so far. For
  // the second quad that count is 4, so 0, 2, 1 is stored as 4, 6, 5.
  mesh.AddTris(segment.Tris(), false);
  mesh.AddVertices(vertices);
  mesh.AddNormals(normals);
  mesh.AddUV(segment.GetUV(0), 0);
  mesh.AddUV(pivots, 1);
}

PV_REGISTER_COMPONENT(GasFireGenerator, "GasFireGenerator");

}  // namespace palvex::tech_art
