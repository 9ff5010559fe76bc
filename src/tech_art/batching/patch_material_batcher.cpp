/*
 * Packs the sub-meshes of one material into merged meshes that are filled one after another.
 * filters_[i] and simpleMeshes_[i] belong to the same merged object, so AddObject and
 * AddCustomMesh are called in pairs with the same index. Batch gathers geometry in the
 * SimpleMeshes and hands it to the renderers at the end; Dispose empties both lists, so a later
 * Batch starts at index 0 again.
 */
#include "tech_art/batching/patch_material_batcher.h"

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "tech_art/batching/mesh_batcher.h"

namespace palvex::tech_art {

// Only the lists are emptied here; merged objects from an earlier Batch are destroyed by Dispose,
// which has to run first.
void PatchMaterialBatcher::Init(pv::Transform& parent, std::shared_ptr<pv::render::Material> material) {
  filters_.clear();
  simpleMeshes_.clear();
  parent_ = parent.sceneObject().handle();
  material_ = std::move(material);
}

std::string PatchMaterialBatcher::ObjectName(int index, std::string_view postfix) const {
  return pv::Format("patch-{0}-{1}-{2}", postfix, material_->name(), index);
}

void PatchMaterialBatcher::AddObject(int index, const pv::Vec3& pivot, std::string_view postfix) {
  pv::SceneObject& object = parent_->scene()->CreateObject(ObjectName(index, postfix), &parent_->transform());
  object.transform().SetLocalPosition(pivot);
  auto& renderer = object.AddComponent<pv::render::MeshRenderer>();
  renderer.SetMaterial(material_);
  filters_.push_back(pv::HandleOf(renderer));
}

void PatchMaterialBatcher::AddCustomMesh(int index, std::string_view postfix) {
  simpleMeshes_.emplace_back(ObjectName(index, postfix));
}

void PatchMaterialBatcher::Batch(const BatchSettings& settings, std::span<const MeshFilterData> meshFilterDatas,
                                 const pv::Vec3& pivot, std::string_view postfix) {
  // The first pair is made up front, so one merged object exists even when every entry is skipped.
  AddObject(0, pivot, postfix);
  AddCustomMesh(0, postfix);
  size_t current = 0;
  for (const MeshFilterData& data : meshFilterDatas) {
    if (!data.Filter) continue;
    // This counts the whole mesh, not just the entry's sub-mesh; a renderer without a mesh counts
    // as 0.
    const int vertices = data.Filter->mesh() ? data.Filter->mesh()->vertexCount() : 0;
    if (vertices > kMaxBatchVertices) {  // no merged mesh would ever take it
      pv::log::Error(pv::Format("Mesh batching: '{0}' has {1} vertices, more than a merged mesh holds ({2}); it is "
                                "not batched",
                                data.Filter->sceneObject().name(), vertices, kMaxBatchVertices));
      continue;
    }
    // A false result is taken as full: the next pair is opened and the same entry is offered
    // again. The retry relies on the size check above. Earlier merged meshes are not revisited, so
    // entries keep their order.
    if (!MeshBatcher::Batch(settings, simpleMeshes_[current], *data.Filter, data.SubmeshIndex,
                            filters_[current]->transform())) {
      ++current;  // full: the next merged mesh takes it
      AddObject(int(current), pivot, postfix);
      AddCustomMesh(int(current), postfix);
      MeshBatcher::Batch(settings, simpleMeshes_[current], *data.Filter, data.SubmeshIndex,
                         filters_[current]->transform());
    }
    // Entries skipped by a continue above do not get here and keep their state.
    data.Filter->sceneObject().SetActive(false);
  }
  // ToMesh runs after the last entry so that it sees everything merged into each mesh.
  for (size_t i = 0; i < filters_.size(); ++i) filters_[i]->SetMesh(simpleMeshes_[i].ToMesh());
}

void PatchMaterialBatcher::Dispose() {
  for (auto& filter : filters_) {
    if (filter) filter->engine().DestroyImmediate(filter->sceneObject());
  }
  filters_.clear();
  simpleMeshes_.clear();
}

}  // namespace palvex::tech_art
