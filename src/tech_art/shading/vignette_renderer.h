// VignetteRenderer: a scene component on a camera that darkens (or tints) the screen's edges with a
// band drawn in front of everything. When it wakes it adds a child "Vignette" just beyond the
// camera's near plane with a frame mesh (CreateMesh) and a material of `shader`; the shader places
// the band in screen space (shading_shaders.h). Transparency 0 hides the band's object entirely.
// Content fields: "shader" (a shader name; the vignette shader by default), "texture" (white when
// unset), "tint", "blendSrc", "blendDst", "transparency", "width".
// The blend factors reach the material as "_BlendSrc" / "_BlendDst" (BlendFactor values), which the
// vignette shader blends by.
// Without a camera on its object it logs an error and draws nothing.
// Depends on the render system and the camera.
#pragma once

#include <memory>

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/render/blend_factor_names.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace palvex::tech_art {

using pv::render::BlendFactor;

class VignetteRenderer : public pv::Component {
 public:
  static constexpr int kRenderQueue = 4000;

  std::shared_ptr<pv::render::Texture> texture;
  std::shared_ptr<const pv::render::Shader> shader;
  pv::Color tint = pv::Color::Black();
  BlendFactor blendSrc = BlendFactor::SrcAlpha;
  BlendFactor blendDst = BlendFactor::OneMinusSrcAlpha;
  float transparency = 1;
  float width = 0.1f;

  void SetWidth(float value);
  // Exactly 0 hides the vignette object; anything else shows it.
  void SetTransparency(float value);
  void SetTint(const pv::Color& value);
  void SetBlendModes(BlendFactor source, BlendFactor destination);

  // The frame: each corner of the unit square twice, outer (UV0 0) then inner (UV0 1).
  static std::shared_ptr<pv::render::Mesh> CreateMesh();

  const std::shared_ptr<pv::render::Material>& material() const { return material_; }
  pv::SceneObject* root() const { return root_.get(); }

  void VisitFields(pv::assets::FieldReader& f);

 protected:
  void Awake() override;

 private:
  std::shared_ptr<pv::render::Material> material_;
  pv::Handle<pv::render::Camera> camera_;
  pv::Handle<pv::SceneObject> root_;
};

}  // namespace palvex::tech_art
