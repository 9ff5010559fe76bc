/*
 * Builds up a picture by blitting one render target onto itself through a stamping material. The
 * constructor binds the target as _BlendTex once, Render sets what differs per stamp and runs the
 * pass, and Clear overwrites the target without the material. After Dispose the target is gone,
 * and Render and Clear do nothing.
 */
#include "tech_art/shading/texture_renderer.h"

#include "platform/assets/registry.h"
#include "platform/render/shader_names.h"
#include "tech_art/shading/shading_shaders.h"

namespace palvex::tech_art {

TextureRendererProps::TextureRendererProps() : BlitTexture(TextureStampShader()) {}

void TextureRendererProps::VisitFields(pv::assets::FieldReader& f) { pv::render::ReadShaderField(f, "BlitTexture", BlitTexture); }

TextureRenderer::TextureRenderer(pv::render::RenderSystem& renderer, const pv::render::Rect& rect,
                                 const TextureRendererProps& props, int textureSize)
    : renderer_(renderer),
      rect_(rect),
      rt_(std::make_shared<pv::render::RenderTexture>(textureSize, textureSize, false, "TextureRenderer")),
      material_(std::make_shared<pv::render::Material>(props.BlitTexture ? props.BlitTexture : TextureStampShader(),
                                                       "TextureRenderer")) {
  material_->SetTexture("_BlendTex", rt_);
}

pv::Vec4 TextureRenderer::CalculateST(pv::Vec2 pos, float scale) const {
  pv::Vec2 size(rect_.width, rect_.height);
  pv::Vec2 offset = (pos - rect_.center()) / size;
  // The last two parts differ when the rectangle is not square, which keeps the stamp square in
  // world units. On a 10 by 10 rectangle centred on the origin, pos (2.5, 0) with scale 1 gives
  // (0.25, 0, 0.1, 0.1). Neither side of the rectangle may be zero.
  return {offset.x, offset.y, scale / rect_.width, scale / rect_.height};
}

void TextureRenderer::Render(const std::shared_ptr<pv::render::Texture>& texture, pv::Vec2 pos, float scale,
                             const pv::Color& color) {
  if (!rt_ || !texture) return;
  material_->SetColor("_Color", color);
  material_->SetTexture("_RenderTex", texture);
  material_->SetVector("_Texture_ST", CalculateST(pos, scale));
  // The renderer reads a target that is also an input through a copy, so the stamp sees the
  // texture's content from before this pass.
  renderer_.Blit(*texture, rt_.get(), material_.get());
}

void TextureRenderer::Dispose() {
  // The destructor calls Dispose again after an explicit call, so both steps must bear repeating.
  material_->SetTexture("_BlendTex", nullptr);
  rt_.reset();
}

void TextureRenderer::Clear(const pv::Color& background) {
  if (rt_) renderer_.ClearTexture(*rt_, background);
}

}  // namespace palvex::tech_art

PV_REGISTER_SETTINGS(palvex::tech_art::TextureRendererProps, "TextureRendererProps");
