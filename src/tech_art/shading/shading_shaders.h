// The shaders behind the shading components, and shader fields in content: a field names a shader
// ("TechArt/Vignette", "TechArt/TextureStamp" or a built-in "Palvex/..." one).
//   Vignette: the screen-edge band of VignetteRenderer's frame mesh, drawn in clip space. Outer
//     vertices (UV0 0) sit on the screen's edge; inner ones (UV0 1) move inward by _Width (a part
//     of the screen's height in portrait, "_Vertical" 1, or of its width in landscape), corrected by
//     _Ratio (width over height) so the band is as thick on every side. The band shows _MainTex
//     (sampled across it) times _Tint, fading from the edge inward, times _Transparency, blended
//     by the factors in _BlendSrc and _BlendDst.
//   TextureStamp: a full-screen pass that lays _RenderTex, tinted by _Color, over _BlendTex where
//     _Texture_ST puts it (xy: the stamp's centre from the target's centre, zw: its size, both in
//     parts of the target), alpha over what is there.
// Depends on the renderer's shaders and the content fields.
#pragma once

#include <memory>
#include <string_view>

#include "platform/assets/fields.h"
#include "platform/render/shader.h"

namespace palvex::tech_art {

std::shared_ptr<const pv::render::Shader> VignetteShader();
std::shared_ptr<const pv::render::Shader> TextureStampShader();
// One of the shaders above or a built-in one by name; nullptr when there is none.
std::shared_ptr<const pv::render::Shader> FindShader(std::string_view name);
// Reads a shader field by name; an unknown name is a problem at the field and keeps the value.
void ReadShaderField(pv::assets::FieldReader& f, std::string_view field,
                     std::shared_ptr<const pv::render::Shader>& shader);

}  // namespace palvex::tech_art
