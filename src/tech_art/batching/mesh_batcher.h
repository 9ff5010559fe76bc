// Appends one source mesh's sub-mesh to a merged mesh: every vertex and normal of the source
// (taken from the source object's space into `parent`'s), the triangles of that sub-mesh only, and
// what the settings ask for (UV channels 0 and 1, colours, the source's pivot as a UV channel).
// Depends on SimpleMesh, the engine's transforms and the renderer.
#pragma once

#include "platform/engine/transform.h"
#include "platform/render/mesh_renderer.h"
#include "tech_art/batching/batch_settings.h"
#include "tech_art/geometry/simple_mesh.h"

namespace palvex::tech_art {

// The most vertices of one merged mesh, so that merged meshes keep 16-bit indices.
constexpr int kMaxBatchVertices = 65000;

class MeshBatcher {
 public:
  // False, adding nothing, when the merged mesh would pass kMaxBatchVertices. Throws
  // std::invalid_argument for a renderer without a mesh, a mesh without a normal per vertex or a
  // sub-mesh the mesh does not have.
  static bool Batch(const BatchSettings& settings, SimpleMesh& simpleMesh, const pv::render::MeshRenderer& filter,
                    int submeshIndex, const pv::Transform& parent);

 private:
  // The mesh's channel, or a zero per vertex when it has none.
  static void MergeUVs(int channel, SimpleMesh& simpleMesh, const pv::render::Mesh& mesh);
  static void WritePivot(const pv::render::Mesh& mesh, const pv::Vec3& pivot, SimpleMesh& simpleMesh, int uvIndex);
};

}  // namespace palvex::tech_art
