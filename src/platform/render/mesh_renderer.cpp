/*
 * Keeps the renderer listed in the engine's RenderSystem while it is enabled, and picks the
 * material for each sub-mesh.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace pv::render {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)), materials_{std::move(material)} {}

const std::shared_ptr<Material>& MeshRenderer::material() const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::shared_ptr<Material> none;
  return materials_.empty() ? none : materials_.front();
}

const Material* MeshRenderer::MaterialFor(int subMesh) const {
  if (materials_.empty()) return nullptr;
  // With two materials, sub-meshes 0, 1 and 2 get materials 0, 1 and 1.
  return materials_[std::min(size_t(subMesh), materials_.size() - 1)].get();
}

void MeshRenderer::OnEnable() { RenderSystem::Get(engine()).Add(*this); }

void MeshRenderer::OnDisable() {
  if (auto* system = engine().FindSubsystem<RenderSystem>()) system->Remove(*this);
}

}  // namespace pv::render
