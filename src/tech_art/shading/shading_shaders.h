// The shaders behind the shading components, registered by name for content (shader_names.h):
//   TechArt/Vignette: the screen-edge band of VignetteRenderer's frame mesh, drawn in clip space.
//     Outer vertices (UV0 0) sit on the screen's edge; inner ones (UV0 1) move inward by _Width (a
//     part of the screen's height in portrait, "_Vertical" 1, or of its width in landscape),
//     corrected by _Ratio (width over height) so the band is as thick on every side. The band shows
//     _MainTex (sampled across it) times _Tint, fading from the edge inward, times _Transparency,
//     blended by the factors in _BlendSrc and _BlendDst.
//   TechArt/TextureStamp: a full-screen pass that lays _RenderTex, tinted by _Color, over _BlendTex
//     where _Texture_ST puts it (xy: the stamp's centre from the target's centre, zw: its size,
//     both in parts of the target), alpha over what is there.
//   TechArt/Lit: the lit look of Palvex/Lit (_Color, _MainTex, vertex colours) with what
//     LightSettings hands out globally:
//       a specular highlight (_SpecColor: rgb and strength in a, _Glossiness) towards _SpecDir when
//         _UseCustomSpecDir is 1, else towards the scene's light;
//       keyword SCREENSPACE_FOG: fog linear in the depth as a part of the camera's far distance,
//         none before _FogStart and full _FogLength later, its colour running from _FogBottomColor
//         at the bottom of the screen to _FogTopColor at the top (alpha: how much it covers);
//       keyword LUT: colour grading through _ColorGrade_LUT, blended by _LutIntensity. The table
//         is _LutColors slices side by side (N² × N pixels): blue picks the slice from the left,
//         red grows to the right within a slice and green from the bottom row up;
//     and, per material, keyword VERTEX_ANIMATION: the mesh moves by _WaveOffset (xyz, its own
//     space) × sin(_Time × _WaveSpeed + phase), the phase being UV3.z (VertexAnimationShifter).
//   TechArt/LitTwoColor: TechArt/Lit drawn on both sides, back faces in _ColorBack.
//   TechArt/Skybox: the sky of LightSettings' skybox material, _SkyBottomColor at the horizon and
//     below to _SkyTopColor straight up (the renderer draws it for cameras that clear to the sky).
// All of them are written for GLSL 330 core and GLSL ES 300 alike. Depends on the renderer's shaders.
#pragma once

#include <memory>

#include "platform/render/shader.h"

namespace palvex::tech_art {

std::shared_ptr<const pv::render::Shader> VignetteShader();
std::shared_ptr<const pv::render::Shader> TextureStampShader();
std::shared_ptr<const pv::render::Shader> LitShader();
std::shared_ptr<const pv::render::Shader> LitTwoColorShader();
std::shared_ptr<const pv::render::Shader> SkyboxShader();

}  // namespace palvex::tech_art
