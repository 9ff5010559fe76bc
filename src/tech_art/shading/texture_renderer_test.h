// TextureRendererTest: a tool for trying texture stamping in a scene. When it wakes it makes a
// TextureRenderer of `resolution` pixels over `rect` (world x and z), clears it to
// `backgroundColor`, shows it as the "_MainTex" of `renderer`'s material and maps that renderer's
// mesh (its own copy) onto `rect` from above, so the picture lies where the stamps land. Stamp()
// lays `tex` at `pos`, `scale` wide, tinted by `color`; Clear() clears again (the commands a debug
// menu or an editor offers). A mesh without texture coordinates is logged and left as it is.
// Content fields: "rendererProps", "resolution", "backgroundColor", "rect" ([x, z, width, depth]),
// "tex" (white when unset), "color", "pos", "scale", "renderer".
// Depends on TextureRenderer and the geometry library's UVRectMapper.
#pragma once

#include <memory>

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/render/mesh_renderer.h"
#include "tech_art/shading/texture_renderer.h"

namespace palvex::tech_art {

class TextureRendererTest : public pv::Component {
 public:
  std::shared_ptr<TextureRendererProps> rendererProps;
  int resolution = 256;
  pv::Color backgroundColor = pv::Color::White();
  pv::render::Rect rect{-5, -5, 10, 10};
  std::shared_ptr<pv::render::Texture> tex = pv::render::Texture::Solid(1, 1, 0xFFFFFFFFu, "White");
  pv::Color color = pv::Color::Black();
  pv::Vec2 pos{0, 0};
  float scale = 1;
  pv::Handle<pv::render::MeshRenderer> renderer;

  void Stamp();
  void Clear();
  TextureRenderer* textureRenderer() const { return textureRenderer_.get(); }

  void VisitFields(pv::assets::FieldReader& f);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<TextureRenderer> textureRenderer_;
};

}  // namespace palvex::tech_art
