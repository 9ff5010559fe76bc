/*
 * Chooses a phase in Awake and writes it into a private copy of the renderer's mesh, so instances
 * sharing a mesh can differ.
 */
#include "tech_art/shading/vertex_animation_shifter.h"

#include <random>

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"

namespace palvex::tech_art {

void VertexAnimationShifter::Awake() {
  if (!filter) {
    if (auto* own = sceneObject().GetComponent<pv::render::MeshRenderer>()) filter = pv::HandleOf(*own);
  }
  if (offset <= 0) {
    // One generator serves all instances, so each takes the next draw from the same sequence.
    static std::mt19937 random{std::random_device{}()};
    offset = int(std::uniform_real_distribution<float>(0, 1)(random) * float(kRandomRange));
  }
  SetOffset(offset);
}

void VertexAnimationShifter::SetOffset(int value) {
  offset = value;
  if (!filter || !filter->mesh()) return;
  // Copies on the first call, and again if the renderer has since been given another mesh, so a
  // mesh from elsewhere is not modified.
  if (ownMesh_ != filter->mesh()) {
    ownMesh_ = std::make_shared<pv::render::Mesh>(*filter->mesh());
    filter->SetMesh(ownMesh_);
  }
  std::vector<pv::Vec4> uvs = ownMesh_->uv(3);
  if (uvs.empty()) uvs.assign(size_t(ownMesh_->vertexCount()), pv::Vec4(0));
  for (pv::Vec4& uv : uvs) uv.z = float(value);
  ownMesh_->SetUVs(3, std::move(uvs));
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::VertexAnimationShifter, "VertexAnimationShifter");
