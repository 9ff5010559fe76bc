// Merges the static meshes of a box-shaped area into few large ones to cut draw calls: the area
// (`boundingBox` about `batchingRoot` + `center`) is a grid of `segmentCounts` cells; each cell
// merges, per material, the meshes below `batchingRoot` whose pivots lie in it (a pivot on a shared
// face belongs to both cells). Batch() puts the merged objects under `patchesRoot` and deactivates
// the sources; Dispose() destroys them and activates every source again. Nothing batches by itself:
// a tool or a scene's code calls Batch().
// Depends on PatchBatcher, the engine, the content registry and the renderer.
#pragma once

#include <memory>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/render/mesh_renderer.h"
#include "tech_art/batching/batch_settings.h"
#include "tech_art/batching/patch_batcher.h"

namespace palvex::tech_art {

class AreaBatcher : public pv::Component {
 public:
  pv::Vec3 center{0, 0, 0};
  pv::Vec3 boundingBox{10, 10, 10};
  glm::ivec3 segmentCounts{1, 1, 1};
  BatchSettings settings;
  pv::Handle<pv::SceneObject> batchingRoot;  // empty: this object
  pv::Handle<pv::SceneObject> patchesRoot;   // empty: a new child "PatchesRoot"

  void VisitFields(pv::assets::FieldReader& f);

  // The renderers of the merged objects, after Batch().
  const std::vector<pv::Handle<pv::render::MeshRenderer>>& Patches() const { return patchesFilters_; }
  bool Batched() const { return !patchesFilters_.empty(); }
  const std::vector<std::unique_ptr<PatchBatcher>>& patches() const { return patches_; }

  // After the fields changed: segment counts of (0, 0, 0) become (1, 1, 1), missing roots are
  // filled in, then Init().
  void ApplyFields();
  // Divides the area into cells and gives each the sources whose pivots it holds. Logs an error and
  // makes no cells when a root is gone, a segment count is below 1 or the counts make more than
  // 100000 cells.
  void Init();
  // Dispose(), Init(), then merges every cell. Logs an error and batches nothing when the settings
  // cannot fill the merged meshes' UV channels in order.
  void Batch();
  // Undoes Batch(): the merged objects go, and every renderer's object below `batchingRoot` is
  // active again (also those that were inactive before).
  void Dispose();
  // The part of Dispose() that needs no cells: destroys every child of `patchesRoot` at once and
  // activates every renderer's object below `batchingRoot`.
  void ManualDispose();

 protected:
  void Awake() override { ApplyFields(); }

 private:
  std::vector<pv::render::MeshRenderer*> Sources() const;
  void LogError(const std::string& message) const;

  std::vector<pv::Handle<pv::render::MeshRenderer>> patchesFilters_;
  std::vector<std::unique_ptr<PatchBatcher>> patches_;
};

}  // namespace palvex::tech_art
