/*
 * Sets up a TextureRenderer in Awake, shows its texture on a mesh, and forwards Stamp and Clear to
 * it with the component's current fields. Because those fields are read at each call, tex, pos,
 * scale and color can change between stamps, while rect and resolution take effect only in Awake.
 */
#include "tech_art/shading/texture_renderer_test.h"

#include <stdexcept>

#include "platform/assets/registry.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "tech_art/geometry/uv_rect_mapper.h"

namespace palvex::tech_art {

void TextureRendererTest::Awake() {
  static const TextureRendererProps defaults;
  textureRenderer_ = std::make_unique<TextureRenderer>(pv::render::RenderSystem::Get(engine()), rect,
                                                       rendererProps ? *rendererProps : defaults, resolution);
  // Comes before the early returns, so the target holds the background colour even when there is
  // no renderer to show it.
  Clear();
  if (!renderer) return;
  if (renderer->material()) renderer->material()->SetMainTexture(textureRenderer_->Texture());
  if (!renderer->mesh()) return;
  // Mapping rewrites texture coordinates, so it works on a copy and other users of the source mesh
  // keep theirs.
  auto mesh = std::make_shared<pv::render::Mesh>(*renderer->mesh());
  try {
    UVRectMapper::Map(renderer->transform(), *mesh, rect);
    // Reached only if Map did not throw, so a failed mapping leaves the renderer with its old
    // mesh.
    renderer->SetMesh(std::move(mesh));
  } catch (const std::invalid_argument& error) {
    pv::log::Error("TextureRendererTest on \"" + sceneObject().name() + "\": " + error.what());
  }
}

void TextureRendererTest::OnDestroy() {
  if (textureRenderer_) textureRenderer_->Dispose();
}

void TextureRendererTest::Stamp() {
  if (textureRenderer_) textureRenderer_->Render(tex, pos, scale, color);
}

void TextureRendererTest::Clear() {
  if (textureRenderer_) textureRenderer_->Clear(backgroundColor);
}

void TextureRendererTest::VisitFields(pv::assets::FieldReader& f) {
  // The rectangle travels through the reader as one four-part vector, filled with the current
  // values first and unpacked below.
  pv::Vec4 area(rect.x, rect.y, rect.width, rect.height);
  f("rendererProps", rendererProps)("resolution", resolution)("backgroundColor", backgroundColor)("rect", area);
  f("tex", tex)("color", color)("pos", pos)("scale", scale)("renderer", renderer);
  rect = {area.x, area.y, area.z, area.w};
  if (resolution < 1) f.Fail("resolution: a positive number of pixels expected, found " + std::to_string(resolution));
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::TextureRendererTest, "TextureRendererTest");
