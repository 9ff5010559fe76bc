// TextureRenderer: paints textures into a square render texture that covers a rectangle of the
// world, stamp by stamp (footprints, paint splats). Each stamp is a full-target pass of the stamping
// shader that lays the texture, tinted, at its place and size over what the render texture already
// holds, so stamps accumulate. TextureRendererProps is the settings asset that names the shader.
// Owned by whoever makes it; Dispose() (or destruction) releases the render texture.
// Depends on the render system.
#pragma once

#include <memory>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/render/material.h"
#include "platform/render/rect.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

namespace palvex::tech_art {

class TextureRendererProps : public pv::assets::SettingsAsset {
 public:
  // The stamping shader ("TechArt/TextureStamp" unless content names another).
  std::shared_ptr<const pv::render::Shader> BlitTexture;

  TextureRendererProps();
  void VisitFields(pv::assets::FieldReader& f);
};

class TextureRenderer {
 public:
  // A textureSize × textureSize render texture (no depth) covering `rect` (world units).
  TextureRenderer(pv::render::RenderSystem& renderer, const pv::render::Rect& rect, const TextureRendererProps& props,
                  int textureSize);
  ~TextureRenderer() { Dispose(); }
  TextureRenderer(const TextureRenderer&) = delete;
  TextureRenderer& operator=(const TextureRenderer&) = delete;

  // The render texture; nullptr once disposed.
  const std::shared_ptr<pv::render::RenderTexture>& Texture() const { return rt_; }
  const pv::render::Material& material() const { return *material_; }
  const pv::render::Rect& rect() const { return rect_; }

  // Stamps `texture` tinted by `color`, centred at the world point `pos`, `scale` world units wide
  // and high. Does nothing once disposed.
  void Render(const std::shared_ptr<pv::render::Texture>& texture, pv::Vec2 pos, float scale, const pv::Color& color);
  // (offset of pos from the rectangle's centre in parts of its size, scale over its width, scale
  // over its height).
  pv::Vec4 CalculateST(pv::Vec2 pos, float scale) const;
  // Fills the render texture with `background` (colour only).
  void Clear(const pv::Color& background);
  // Releases the render texture and its contents.
  void Dispose();

 private:
  pv::render::RenderSystem& renderer_;
  pv::render::Rect rect_;
  std::shared_ptr<pv::render::RenderTexture> rt_;
  std::shared_ptr<pv::render::Material> material_;
};

}  // namespace palvex::tech_art
