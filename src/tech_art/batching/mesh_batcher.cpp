/*
 * Batch() validates the source and the vertex limit before it changes the merged mesh, so a throw
 * or a false leaves that mesh as it was. It then appends one entry per source vertex to each
 * attribute in use, padding what the source lacks, to keep the attribute lists aligned. It does
 * not check the settings; AreaBatcher::Batch() runs BatchSettings::Problem() for that.
 */
#include "tech_art/batching/mesh_batcher.h"

#include <stdexcept>

#include "platform/engine/scene_object.h"

namespace palvex::tech_art {

bool MeshBatcher::Batch(const BatchSettings& settings, SimpleMesh& simpleMesh, const pv::render::MeshRenderer& filter,
                        int submeshIndex, const pv::Transform& parent) {
  const pv::render::Mesh* mesh = filter.mesh().get();
  const std::string& name = filter.sceneObject().name();
  if (!mesh) throw std::invalid_argument("MeshBatcher::Batch(): '" + name + "' has no mesh");
  if (mesh->normals().size() != mesh->vertices().size()) {
    throw std::invalid_argument("MeshBatcher::Batch(): the mesh of '" + name + "' has no normal for every vertex");
  }
  if (submeshIndex < 0 || submeshIndex >= mesh->subMeshCount()) {
    throw std::invalid_argument("MeshBatcher::Batch(): the mesh of '" + name + "' has no sub-mesh " +
                                std::to_string(submeshIndex));
  }
  // The whole mesh counts, even for one sub-mesh: adding three sub-meshes of a 1000-vertex mesh
  // takes 3000 vertices. Exactly 65000 still fits.
  if (simpleMesh.VCount() + mesh->vertexCount() > kMaxBatchVertices) return false;

  const pv::Transform& source = filter.transform();
  const pv::Mat4 toParent = parent.worldToLocalMatrix() * source.localToWorldMatrix();
  // Directions turn with the rotations only, as the transforms' own direction conversions do.
  const pv::Quat turnToParent = glm::inverse(parent.rotation()) * source.rotation();
  // Copies, so that the transformation leaves the source mesh unchanged.
  std::vector<pv::Vec3> vertices = mesh->vertices();
  std::vector<pv::Vec3> normals = mesh->normals();
  // The 1 in the fourth component makes the matrix apply its translation too.
  for (pv::Vec3& v : vertices) v = pv::Vec3(toParent * pv::Vec4(v, 1));
  for (pv::Vec3& n : normals) n = turnToParent * n;

  // At this point VCount() is still the count before this mesh, which is where its vertices will
  // start.
  simpleMesh.AddTris(mesh->triangles(submeshIndex), false);
  simpleMesh.AddVertices(vertices);
  simpleMesh.AddNormals(normals);
  if (settings.UV0) MergeUVs(0, simpleMesh, *mesh);
  if (settings.UV1) MergeUVs(1, simpleMesh, *mesh);
  if (settings.Colors) {
    // Without the white filler, the colours of the next mesh would land on this mesh's vertices.
    if (mesh->colors().empty()) {
      simpleMesh.AddColors(std::vector<pv::Color>(vertices.size(), pv::Color::White()));
    } else {
      simpleMesh.AddColors(mesh->colors());
    }
  }
  if (settings.Pivots.Write) {
    WritePivot(*mesh, parent.InverseTransformPoint(source.position()), simpleMesh, settings.Pivots.UVIndex);
  }
  return true;
}

void MeshBatcher::MergeUVs(int channel, SimpleMesh& simpleMesh, const pv::render::Mesh& mesh) {
  const auto& uvs = mesh.uv(channel);
  if (uvs.empty()) {
    // Zeros hold the places of this mesh's vertices, for the same reason as the white colours in
    // Batch().
    simpleMesh.AddUV(std::vector<pv::Vec4>(size_t(mesh.vertexCount()), pv::Vec4(0)), channel);
  } else {
    simpleMesh.AddUV(uvs, channel);
  }
}

void MeshBatcher::WritePivot(const pv::render::Mesh& mesh, const pv::Vec3& pivot, SimpleMesh& simpleMesh,
                             int uvIndex) {
  // Every vertex gets the same pivot, in the space of the merged mesh's parent, with 0 as the
  // fourth component.
  simpleMesh.AddUV(std::vector<pv::Vec4>(size_t(mesh.vertexCount()), pv::Vec4(pivot, 0)), uvIndex);
}

}  // namespace palvex::tech_art
