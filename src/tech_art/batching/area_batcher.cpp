/*
 * Init() sorts the source renderers into grid cells, one PatchBatcher each, and Batch() has every
 * cell merge its share. The two roots steer everything: sources are searched below batchingRoot,
 * merged objects are collected and destroyed below patchesRoot. ApplyFields() fills in missing
 * roots before it calls Init(), which makes no cells without them. Batch() starts from a clean
 * state by undoing the previous batch first, so it can be called repeatedly.
 */
#include "tech_art/batching/area_batcher.h"

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace palvex::tech_art {

namespace {

// More cells than this is a mistyped count, not an area to batch.
constexpr long long kMaxCells = 100'000;

bool Holds(const pv::render::Bounds& box, const pv::Vec3& point) {
  return glm::all(glm::greaterThanEqual(point, box.min)) && glm::all(glm::lessThanEqual(point, box.max));
}

bool HasNormalPerVertex(const pv::render::Mesh& mesh) { return mesh.normals().size() == mesh.vertices().size(); }

}  // namespace

void AreaBatcher::VisitFields(pv::assets::FieldReader& f) {
  // The three counts travel as a list, which starts with the current values. A list of another
  // length is reported and leaves segmentCounts unchanged.
  std::vector<int> counts{segmentCounts.x, segmentCounts.y, segmentCounts.z};
  f("center", center)("boundingBox", boundingBox)("segmentCounts", counts)("settings", settings);
  f("batchingRoot", batchingRoot)("patchesRoot", patchesRoot);
  if (counts.size() == 3) {
    segmentCounts = {counts[0], counts[1], counts[2]};
  } else {
    f.Fail("segmentCounts: expected 3 whole numbers, cells along x, y and z");
  }
}

void AreaBatcher::LogError(const std::string& message) const {
  pv::log::Error("AreaBatcher on '" + sceneObject().name() + "': " + message);
}

void AreaBatcher::ApplyFields() {
  // Only all zeros count as unset; (0, 2, 2) stays as it is and Init() refuses it.
  if (segmentCounts == glm::ivec3(0)) segmentCounts = {1, 1, 1};
  if (!batchingRoot) batchingRoot = sceneObject().handle();
  if (!patchesRoot) {
    pv::SceneObject& root = sceneObject().scene()->CreateObject("PatchesRoot", &transform());
    root.transform().SetLocalScale({1, 1, 1});
    root.transform().SetLocalPosition({0, 0, 0});
    patchesRoot = root.handle();
  }
  Init();
}

// Renderers with a mesh in active objects below the batching root; never the merged objects, nor
// the patches root's own line of parents (deactivating one would hide the merged meshes too).
std::vector<pv::render::MeshRenderer*> AreaBatcher::Sources() const {
  const pv::Transform& patches = patchesRoot->transform();
  std::vector<pv::render::MeshRenderer*> sources;
  for (pv::render::MeshRenderer* renderer : batchingRoot->GetComponentsInChildren<pv::render::MeshRenderer>()) {
    const pv::Transform& at = renderer->transform();
    // The mesh test comes first because the normals check below dereferences the mesh.
    if (!renderer->mesh() || at.IsChildOf(patches) || patches.IsChildOf(at)) continue;
    // MeshBatcher::Batch() throws on such a mesh, so it is left out here with a logged error.
    if (!HasNormalPerVertex(*renderer->mesh())) {
      LogError("the mesh of '" + renderer->sceneObject().name() + "' has no normal for every vertex; it is not batched");
      continue;
    }
    sources.push_back(renderer);
  }
  return sources;
}

void AreaBatcher::Init() {
  patches_.clear();
  if (!batchingRoot || !patchesRoot) {
    LogError("batchingRoot or patchesRoot is gone");
    return;
  }
  if (glm::any(glm::lessThan(segmentCounts, glm::ivec3(1)))) {
    LogError("segmentCounts need at least 1 cell along each axis");
    return;
  }
  // The cast comes before the multiplication: 2000 cells along each axis make 8000000000, which
  // does not fit a 32-bit int.
  const long long cells = (long long)segmentCounts.x * segmentCounts.y * segmentCounts.z;
  if (cells > kMaxCells) {
    LogError("segmentCounts make " + std::to_string(cells) + " cells, more than " + std::to_string(kMaxCells));
    return;
  }
  const std::vector<pv::render::MeshRenderer*> sources = Sources();
  const pv::Vec3 cell = boundingBox / pv::Vec3(segmentCounts);
  // Half a cell before the area's lower corner, because the loops count from 1. With a size of 10,
  // 2 cells and the area centred on 0, the cell size is 5 and the origin -7.5; the middles are
  // -2.5 and 2.5, the boxes -5 to 0 and 0 to 5. Only the root's position enters, so turning or
  // scaling the root does not turn or scale the grid.
  const pv::Vec3 origin = batchingRoot->transform().position() + center - boundingBox / 2.f - cell / 2.f;
  const glm::ivec3 n = segmentCounts;
  patches_.resize(size_t(n.x) * size_t(n.y) * size_t(n.z));
  std::vector<pv::render::MeshRenderer*> members;
  for (int x = 0; x < n.x; ++x) {
    for (int y = 0; y < n.y; ++y) {
      for (int z = 0; z < n.z; ++z) {
        const pv::Vec3 middle = origin + cell * pv::Vec3(x + 1, y + 1, z + 1);
        const pv::render::Bounds box{middle - cell / 2.f, middle + cell / 2.f};
        members.clear();
        // Each cell scans all sources, so the cost is cells times sources: 1000 cells and 500
        // sources take 500000 tests.
        for (pv::render::MeshRenderer* source : sources) {
          if (Holds(box, source->transform().position())) members.push_back(source);
        }
        // x runs fastest, then y, then z. For counts (2, 3, 4) the last cell (1, 2, 3) gets 1 + 4
        // + 18 = 23, the end of the 24 slots. The index also names the patch.
        const int index = x + n.x * y + n.x * n.y * z;
        patches_[size_t(index)] =
            std::make_unique<PatchBatcher>(members, patchesRoot->transform(), box, std::to_string(index));
      }
    }
  }
}

void AreaBatcher::Batch() {
  // Checked before Dispose(), so unusable settings leave an existing batch in place.
  if (std::string problem = settings.Problem(); !problem.empty()) {
    LogError("settings: " + problem);
    return;
  }
  // Dispose() must precede Init(): it reactivates the sources of the last batch, and Sources()
  // takes only active objects.
  Dispose();
  Init();
  for (auto& patch : patches_) patch->Batch(settings);
  if (patchesRoot) {
    for (auto* renderer : patchesRoot->GetComponentsInChildren<pv::render::MeshRenderer>()) {
      patchesFilters_.push_back(pv::HandleOf(*renderer));
    }
  }
}

void AreaBatcher::Dispose() {
  patchesFilters_.clear();
  for (auto& patch : patches_) patch->Dispose();
  ManualDispose();
}

void AreaBatcher::ManualDispose() {
  if (patchesRoot) {
    // A copy of the list, since destroying a child changes the parent's own list during the loop.
    const std::vector<pv::Transform*> children = patchesRoot->transform().children();
    for (pv::Transform* child : children) engine().DestroyImmediate(child->sceneObject());
  }
  if (batchingRoot) {
    // The argument true includes inactive objects, which are the ones that need activating.
    for (auto* renderer : batchingRoot->GetComponentsInChildren<pv::render::MeshRenderer>(true)) {
      renderer->sceneObject().SetActive(true);
    }
  }
}

PV_REGISTER_COMPONENT(AreaBatcher, "AreaBatcher");

}  // namespace palvex::tech_art
