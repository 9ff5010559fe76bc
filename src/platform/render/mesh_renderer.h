// Draws a mesh with materials on its scene object, through every camera whose culling mask has the
// object's layer. Sub-mesh i is drawn with material i (the last material serves extra sub-meshes).
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace pv::render {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  // The first material, or nullptr.
  const std::shared_ptr<Material>& material() const;
  void SetMaterial(std::shared_ptr<Material> material) { materials_ = {std::move(material)}; }
  const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
  // The material of a sub-mesh, or nullptr when there is none.
  const Material* MaterialFor(int subMesh) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  std::shared_ptr<Mesh> mesh_;
  std::vector<std::shared_ptr<Material>> materials_;
  int renderSlot_ = -1;  // where the render system keeps it while it is enabled
};

}  // namespace pv::render
