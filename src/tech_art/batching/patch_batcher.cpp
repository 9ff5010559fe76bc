/*
 * Sorts a cell's sub-meshes by material on construction, then merges each group on request and can
 * undo the merge. The constructor fills materialMapping_ through AddFilterData, Batch gives each
 * group its own PatchMaterialBatcher, which deactivates the sources it merges, and Dispose brings
 * them back. Objects are held as handles and tested before later use, since they may be gone by
 * then.
 */
#include "tech_art/batching/patch_batcher.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace palvex::tech_art {

PatchBatcher::PatchBatcher(std::span<pv::render::MeshRenderer* const> newRenderers, pv::Transform& transform,
                           const pv::render::Bounds& bounds, std::string name)
    : name_(std::move(name)), transform_(transform.sceneObject().handle()), bounds_(bounds) {
  for (pv::render::MeshRenderer* renderer : newRenderers) {
    renderers_.push_back(pv::HandleOf(*renderer));
    const auto& materials = renderer->materials();
    // The renderer draws sub-mesh k with material k, and extra sub-meshes with its last material.
    for (int k = 0; k < renderer->mesh()->subMeshCount(); ++k) {
      static const std::shared_ptr<pv::render::Material> none;
      // With 2 materials and 4 sub-meshes, k = 0, 1, 2, 3 picks materials 0, 1, 1, 1. An empty
      // list must be caught first because size() - 1 would wrap around; the null material then
      // makes AddFilterData skip the sub-mesh.
      const auto& material = materials.empty() ? none : materials[std::min(size_t(k), materials.size() - 1)];
      AddFilterData(material, *renderer, k);
    }
  }
}

void PatchBatcher::AddFilterData(const std::shared_ptr<pv::render::Material>& material,
                                 pv::render::MeshRenderer& filter, int submeshIndex) {
  if (!material) {
    pv::log::Error("Mesh batching: '" + filter.sceneObject().name() + "', sub-mesh " + std::to_string(submeshIndex) +
                   " has no material!");
    return;
  }
  // Materials match by pointer, so two equal but separate materials form two groups.
  auto group = std::find_if(materialMapping_.begin(), materialMapping_.end(),
                            [&](const MaterialEntries& e) { return e.material == material; });
  // insert returns a valid iterator even when the vector reallocates, so the push below can rely
  // on it.
  if (group == materialMapping_.end()) group = materialMapping_.insert(group, {material, {}});
  group->entries.push_back({pv::HandleOf(filter), submeshIndex});
}

void PatchBatcher::Batch(const BatchSettings& settings) {
  if (materialMapping_.empty() || !transform_) return;
  for (const MaterialEntries& group : materialMapping_) {
    auto& batcher = *materialPatches_.emplace_back(
        std::make_unique<PatchMaterialBatcher>(transform_->transform(), group.material));
    batcher.Batch(settings, group.entries, bounds_.center(), name_);
  }
}

void PatchBatcher::Dispose() {
  // materialMapping_ stays filled, so Batch can run again after this.
  for (auto& batcher : materialPatches_) batcher->Dispose();
  materialPatches_.clear();
  for (auto& renderer : renderers_) {
    if (renderer) renderer->sceneObject().SetActive(true);
  }
}

}  // namespace palvex::tech_art
