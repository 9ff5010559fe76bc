// The meshes of one material in one cell, merged: one new object per merged mesh under the
// patches root, named "patch-{cell}-{material}-{index}", each with a mesh renderer of the material.
// A new merged mesh starts whenever the next source would pass the vertex budget; a source that
// is too large for an empty merged mesh is left as it is, with an error in the log.
// Depends on MeshBatcher, SimpleMesh, the engine and the renderer.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "tech_art/batching/batch_settings.h"
#include "tech_art/geometry/simple_mesh.h"

namespace palvex::tech_art {

// One sub-mesh of a source renderer, drawn with the material its group is for.
struct MeshFilterData {
  pv::Handle<pv::render::MeshRenderer> Filter;
  int SubmeshIndex = 0;
};

class PatchMaterialBatcher {
 public:
  PatchMaterialBatcher(pv::Transform& parent, std::shared_ptr<pv::render::Material> material) {
    Init(parent, std::move(material));
  }
  PatchMaterialBatcher(const PatchMaterialBatcher&) = delete;
  PatchMaterialBatcher& operator=(const PatchMaterialBatcher&) = delete;

  // Empty lists; merged objects go under `parent` and draw with `material`.
  void Init(pv::Transform& parent, std::shared_ptr<pv::render::Material> material);
  // A merged object at local position `pivot`, with a renderer of the material.
  void AddObject(int index, const pv::Vec3& pivot, std::string_view postfix);
  void AddCustomMesh(int index, std::string_view postfix);
  // Merges the entries in order, deactivating each source object that went in; the merged objects'
  // renderers get their meshes at the end.
  void Batch(const BatchSettings& settings, std::span<const MeshFilterData> meshFilterDatas, const pv::Vec3& pivot,
             std::string_view postfix);
  // Destroys the merged objects at once and clears the lists.
  void Dispose();

  const std::vector<pv::Handle<pv::render::MeshRenderer>>& filters() const { return filters_; }
  const std::vector<SimpleMesh>& simpleMeshes() const { return simpleMeshes_; }
  const std::shared_ptr<pv::render::Material>& material() const { return material_; }

 private:
  std::string ObjectName(int index, std::string_view postfix) const;

  std::vector<pv::Handle<pv::render::MeshRenderer>> filters_;
  std::vector<SimpleMesh> simpleMeshes_;
  pv::Handle<pv::SceneObject> parent_;
  std::shared_ptr<pv::render::Material> material_;
};

}  // namespace palvex::tech_art
