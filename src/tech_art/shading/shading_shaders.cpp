/*
 * Holds the GLSL sources and default properties of two shaders and resolves the shader names found
 * in content. Each shader is built on the first call of its getter and shared by every later
 * caller. FindShader searches these two before the built-in ones, and ReadShaderField uses it to
 * turn a content field into a shader pointer. The uniform names tie the sources to the defaults
 * here and to the components that set them.
 */
#include "tech_art/shading/shading_shaders.h"

#include <string>

namespace palvex::tech_art {
namespace {

// Clip space spans 2 units on both axes whatever the pixel size, so one axis is corrected by the
// ratio. On a 500 x 1000 screen with _Width 0.1 the ratio is 0.5 and the inset (0.1, 0.05), which
// is 25 pixels on each axis. The lower limit on the ratio prevents a division by zero.
constexpr const char* kVignetteVertex = R"(
in vec3 a_position;
in vec4 a_uv0;
uniform float _Width;
uniform float _Ratio;
uniform float _Vertical;
out float v_band;
void main() {
  // The inset in clip units on each axis: _Width of the short side, the same in pixels on both.
  float ratio = max(_Ratio, 0.0001);
  vec2 inset = _Vertical > 0.5 ? vec2(_Width, _Width * ratio) : vec2(_Width / ratio, _Width);
  vec2 p = a_position.xy * (vec2(1.0) - inset * a_uv0.x);
  v_band = a_uv0.x;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// v_band runs from 0 on the outer edge to 1 on the inner one, so alpha falls to zero where the
// band ends and leaves no hard line.
constexpr const char* kVignetteFragment = R"(
in float v_band;
uniform sampler2D _MainTex;
uniform vec4 _Tint;
uniform float _Transparency;
out vec4 o_color;
void main() {
  vec4 c = _Tint * texture(_MainTex, vec2(v_band, 0.5));
  o_color = vec4(c.rgb, c.a * (1.0 - v_band) * _Transparency);
}
)";

// Maps the target's coordinates back into the stamp's own 0..1 square. With _Texture_ST (0.25, 0,
// 0.5, 0.5) the point (0.75, 0.5) gives local (0.5, 0.5), the stamp's middle, and (0.5, 0.5) gives
// x = 0, its left edge. Outside the square, or with a size near zero, stamp stays transparent and
// the output equals what was underneath.
constexpr const char* kTextureStampFragment = R"(
in vec2 v_uv;
uniform sampler2D _BlendTex;
uniform sampler2D _RenderTex;
uniform vec4 _Texture_ST;
uniform vec4 _Color;
out vec4 o_color;
void main() {
  vec4 under = texture(_BlendTex, v_uv);
  vec2 size = _Texture_ST.zw;
  vec4 stamp = vec4(0.0);
  if (abs(size.x) > 0.00001 && abs(size.y) > 0.00001) {
    vec2 local = (v_uv - 0.5 - _Texture_ST.xy) / size + 0.5;
    if (all(greaterThanEqual(local, vec2(0.0))) && all(lessThanEqual(local, vec2(1.0)))) {
      stamp = _Color * texture(_RenderTex, local);
    }
  }
  o_color = vec4(mix(under.rgb, stamp.rgb, stamp.a), stamp.a + under.a * (1.0 - stamp.a));
}
)";

pv::render::PropertySet VignetteDefaults() {
  pv::render::PropertySet defaults;
  defaults.SetColor("_Tint", pv::Color::Black());
  defaults.SetFloat("_Width", 0.1f);
  defaults.SetFloat("_Transparency", 1);
  defaults.SetFloat("_Ratio", 1);
  defaults.SetFloat("_Vertical", 1);
  // The shader takes its blend mode from properties, so these two give ordinary alpha blending
  // until a material sets others.
  defaults.SetFloat("_BlendSrc", float(pv::render::BlendFactor::SrcAlpha));
  defaults.SetFloat("_BlendDst", float(pv::render::BlendFactor::OneMinusSrcAlpha));
  return defaults;
}

pv::render::PropertySet StampDefaults() {
  pv::render::PropertySet defaults;
  defaults.SetColor("_Color", pv::Color::White());
  defaults.SetVector("_Texture_ST", pv::Vec4(0, 0, 1, 1));
  return defaults;
}

}  // namespace

std::shared_ptr<const pv::render::Shader> VignetteShader() {
  static const auto shader = std::make_shared<const pv::render::Shader>(pv::render::ShaderDesc{
      .name = "TechArt/Vignette",
      .vertex = kVignetteVertex,
      .fragment = kVignetteFragment,
      .keywords = {},
      .defaults = VignetteDefaults(),
      .renderQueue = pv::render::kOverlayQueue,
      .blend = pv::render::BlendMode::FromProperties,
      .cull = pv::render::CullMode::Off,
      .depthWrite = false,
      .depthTest = false});
  return shader;
}

std::shared_ptr<const pv::render::Shader> TextureStampShader() {
  static const auto shader = std::make_shared<const pv::render::Shader>(pv::render::ShaderDesc{
      .name = "TechArt/TextureStamp",
      .vertex = pv::render::Shader::FullScreenVertex(),
      .fragment = kTextureStampFragment,
      .keywords = {},
      .defaults = StampDefaults(),
      .cull = pv::render::CullMode::Off,
      .depthWrite = false,
      .depthTest = false});
  return shader;
}

std::shared_ptr<const pv::render::Shader> FindShader(std::string_view name) {
  // Calling the getters builds both shaders on the first lookup, whichever name is asked for.
  for (auto* make : {&VignetteShader, &TextureStampShader}) {
    auto shader = make();
    if (shader->name() == name) return shader;
  }
  return pv::render::Shader::FindBuiltin(name);
}

void ReadShaderField(pv::assets::FieldReader& f, std::string_view field,
                     std::shared_ptr<const pv::render::Shader>& shader) {
  std::string name;
  f(field, name);
  // No name was read, so the caller's current shader stays as the default.
  if (name.empty()) return;
  if (auto found = FindShader(name)) {
    shader = std::move(found);
  } else {
    f.Fail(std::string(field) + ": no shader named \"" + name + "\"");
  }
}

}  // namespace palvex::tech_art
