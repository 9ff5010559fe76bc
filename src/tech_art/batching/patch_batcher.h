// One cell of an area: its source renderers grouped by material (each sub-mesh under the material
// it is drawn with, in order of first use), merged per material by a PatchMaterialBatcher.
// Depends on PatchMaterialBatcher, the engine and the renderer.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "tech_art/batching/batch_settings.h"
#include "tech_art/batching/patch_material_batcher.h"

namespace palvex::tech_art {

class PatchBatcher {
 public:
  struct MaterialEntries {
    std::shared_ptr<pv::render::Material> material;
    std::vector<MeshFilterData> entries;
  };

  // Lists every sub-mesh of every renderer under its material; `transform` receives the merged objects.
  PatchBatcher(std::span<pv::render::MeshRenderer* const> newRenderers, pv::Transform& transform,
               const pv::render::Bounds& bounds, std::string name);
  PatchBatcher(const PatchBatcher&) = delete;
  PatchBatcher& operator=(const PatchBatcher&) = delete;

  // Adds the entry to the material's list; a missing material is logged (" has no material!") and skipped.
  void AddFilterData(const std::shared_ptr<pv::render::Material>& material, pv::render::MeshRenderer& filter,
                     int submeshIndex);
  // One material batcher per material, in order of first use, each merged about the cell's centre.
  void Batch(const BatchSettings& settings);
  // Destroys the merged objects and activates every source renderer's object again.
  void Dispose();

  const std::string& name() const { return name_; }
  const pv::render::Bounds& Bounds() const { return bounds_; }
  const std::vector<pv::Handle<pv::render::MeshRenderer>>& renderers() const { return renderers_; }
  const std::vector<MaterialEntries>& materialMapping() const { return materialMapping_; }
  const std::vector<std::unique_ptr<PatchMaterialBatcher>>& materialPatches() const { return materialPatches_; }

 private:
  std::string name_;
  std::vector<pv::Handle<pv::render::MeshRenderer>> renderers_;
  std::vector<MaterialEntries> materialMapping_;
  std::vector<std::unique_ptr<PatchMaterialBatcher>> materialPatches_;
  pv::Handle<pv::SceneObject> transform_;
  pv::render::Bounds bounds_;
};

}  // namespace palvex::tech_art
