/*
 * Holds the GLSL, default properties and shared shader objects for a vignette, a texture stamp,
 * the lit surfaces and the sky. Each accessor builds its shader on the first call and returns the
 * same object afterwards. The two lit shaders share their source and differ by a define and by
 * culling; their fog, grading and specular direction come from the globals LightSettings writes.
 */
#include "tech_art/shading/shading_shaders.h"

#include <string>

#include "platform/render/shader_names.h"

namespace palvex::tech_art {
namespace {

// UV0.x is 0 on the outer edge of the band and 1 on the inner, and only the inner vertices move in
// by the full inset. _Ratio is width over height: with _Width 0.1, _Ratio 0.5 and _Vertical 1 the
// inset is (0.1, 0.05), so the inner corner (1, 1) lands at (0.9, 0.95). The lower bound on the
// ratio prevents a division by zero.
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

// The texture is read as a strip across the band. Alpha fades to 0 at the inner edge, and
// _Transparency multiplies it, so 1 gives full strength and 0 hides the vignette.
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


// The vertex stage of TechArt/Lit and TechArt/LitTwoColor.
constexpr const char* kLitVertex = R"(
in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
in vec4 a_uv0;
in vec4 a_uv3;
uniform mat4 pv_Model;
uniform mat4 pv_View;
uniform mat4 pv_Projection;
uniform mat3 pv_NormalMatrix;
#ifdef VERTEX_ANIMATION
uniform vec4 _WaveOffset;
uniform float _WaveSpeed;
uniform float _Time;
#endif
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out float v_screenY;
out float v_depth;
void main() {
  vec3 p = a_position;
#ifdef VERTEX_ANIMATION
  // Each instance's phase (UV3.z) shifts its wave in time, so copies of one mesh move apart.
  p += _WaveOffset.xyz * sin(_Time * _WaveSpeed + a_uv3.z);
#endif
  vec4 world = pv_Model * vec4(p, 1.0);
  vec4 eye = pv_View * world;
  gl_Position = pv_Projection * eye;
  v_world = world.xyz;
  v_normal = pv_NormalMatrix * a_normal;
  v_color = a_color;
  v_uv = a_uv0.xy;
  v_screenY = gl_Position.y / gl_Position.w * 0.5 + 0.5;
  v_depth = -eye.z;
}
)";

constexpr const char* kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in float v_screenY;
in float v_depth;
uniform vec4 _Color;
#ifdef TWO_COLOR
uniform vec4 _ColorBack;
#endif
uniform sampler2D _MainTex;
uniform vec4 _SpecColor;
uniform float _Glossiness;
uniform float _UseCustomSpecDir;
uniform vec4 _SpecDir;
uniform mat4 pv_Projection;
uniform vec3 pv_CameraPosition;
uniform vec3 pv_LightDirection;
uniform vec4 pv_LightColor;
uniform vec4 pv_Ambient;
#ifdef SCREENSPACE_FOG
uniform float _FogStart;
uniform float _FogLength;
uniform vec4 _FogTopColor;
uniform vec4 _FogBottomColor;
#endif
#ifdef LUT
uniform sampler2D _ColorGrade_LUT;
uniform float _LutIntensity;
uniform float _LutColors;
vec3 Grade(vec3 c) {
  float n = max(_LutColors, 2.0);
  float slice = c.b * (n - 1.0);
  float first = floor(slice);
  float second = min(first + 1.0, n - 1.0);
  vec2 inSlice = c.rg * (n - 1.0) + 0.5;
  vec3 a = texture(_ColorGrade_LUT, vec2((first * n + inSlice.x) / (n * n), inSlice.y / n)).rgb;
  vec3 b = texture(_ColorGrade_LUT, vec2((second * n + inSlice.x) / (n * n), inSlice.y / n)).rgb;
  return mix(a, b, slice - first);
}
#endif
out vec4 o_color;
void main() {
  vec3 n = normalize(v_normal);
  vec4 tint = _Color;
#ifdef TWO_COLOR
  if (!gl_FrontFacing) {
    n = -n;
    tint = _ColorBack;
  }
#endif
  vec4 albedo = tint * v_color * texture(_MainTex, v_uv);
  vec3 toLight = -normalize(pv_LightDirection);
  float wrap = dot(n, toLight) * 0.5 + 0.5;
  wrap *= wrap;
  vec3 toSpec = _UseCustomSpecDir > 0.5 ? normalize(_SpecDir.xyz) : toLight;
  vec3 toEye = normalize(pv_CameraPosition - v_world);
  float spec = pow(max(dot(n, normalize(toSpec + toEye)), 0.0), max(_Glossiness, 1.0));
  vec3 lit = albedo.rgb * (pv_Ambient.rgb + pv_LightColor.rgb * wrap) + _SpecColor.rgb * (_SpecColor.a * spec);
#ifdef SCREENSPACE_FOG
  // The far distance from the projection: orthographic (w row 0 0 0 1) or perspective.
  float far = pv_Projection[3][3] > 0.5 ? (pv_Projection[3][2] - 1.0) / pv_Projection[2][2]
                                        : pv_Projection[3][2] / (pv_Projection[2][2] + 1.0);
  float f = clamp((v_depth / max(far, 0.0001) - _FogStart) / max(_FogLength, 0.0001), 0.0, 1.0);
  vec4 fog = mix(_FogBottomColor, _FogTopColor, clamp(v_screenY, 0.0, 1.0));
  lit = mix(lit, fog.rgb, f * fog.a);
#endif
#ifdef LUT
  lit = mix(lit, Grade(clamp(lit, 0.0, 1.0)), _LutIntensity);
#endif
  o_color = vec4(lit, albedo.a);
}
)";

// Put in front of the shared lit source so that its TWO_COLOR blocks are compiled in.
constexpr const char* kTwoColorDefine = "#define TWO_COLOR 1\n";

// Drawn over the full-screen triangle; the view direction through each pixel comes from the
// projection's scale and the view's rotation (no matrix inverse per pixel).
constexpr const char* kSkyboxFragment = R"(
in vec2 v_uv;
uniform mat4 pv_View;
uniform mat4 pv_Projection;
uniform vec4 _SkyTopColor;
uniform vec4 _SkyBottomColor;
out vec4 o_color;
void main() {
  vec2 ndc = v_uv * 2.0 - 1.0;
  vec3 eye = vec3(ndc.x / pv_Projection[0][0], ndc.y / pv_Projection[1][1], -1.0);
  vec3 direction = transpose(mat3(pv_View)) * eye;
  float up = clamp(normalize(direction).y, 0.0, 1.0);
  o_color = mix(_SkyBottomColor, _SkyTopColor, sqrt(up));
}
)";

// The blend factors are stored as floats among the other properties, since the shader takes its
// blending from properties. Ratio 1 gives the same inset on both axes.
pv::render::PropertySet VignetteDefaults() {
  pv::render::PropertySet defaults;
  defaults.SetColor("_Tint", pv::Color::Black());
  defaults.SetFloat("_Width", 0.1f);
  defaults.SetFloat("_Transparency", 1);
  defaults.SetFloat("_Ratio", 1);
  defaults.SetFloat("_Vertical", 1);
  defaults.SetFloat("_BlendSrc", float(pv::render::BlendFactor::SrcAlpha));
  defaults.SetFloat("_BlendDst", float(pv::render::BlendFactor::OneMinusSrcAlpha));
  return defaults;
}

// Offset 0 and size 1 make the stamp cover the whole target.
pv::render::PropertySet StampDefaults() {
  pv::render::PropertySet defaults;
  defaults.SetColor("_Color", pv::Color::White());
  defaults.SetVector("_Texture_ST", pv::Vec4(0, 0, 1, 1));
  return defaults;
}

// Serves both lit shaders, though only the two-colour one reads _ColorBack. The alpha of
// _SpecColor is the highlight's strength and _Glossiness its exponent. The wave values matter only
// with VERTEX_ANIMATION: 0.1 up and down along the mesh's y, one cycle in about 3.14 units of
// _Time.
pv::render::PropertySet LitDefaults() {
  pv::render::PropertySet defaults;
  defaults.SetColor("_Color", pv::Color::White());
  defaults.SetColor("_ColorBack", pv::Color::White());
  defaults.SetColor("_SpecColor", pv::Color{1, 1, 1, 0.35f});
  defaults.SetFloat("_Glossiness", 24);
  defaults.SetVector("_WaveOffset", pv::Vec4(0, 0.1f, 0, 0));
  defaults.SetFloat("_WaveSpeed", 2);
  return defaults;
}

// The bottom colour fills everything at or below the horizon. Above it the square root brings the
// top colour in early: a direction with y = 0.25 is already half way.
pv::render::PropertySet SkyboxDefaults() {
  pv::render::PropertySet defaults;
  defaults.SetColor("_SkyTopColor", pv::Color{0.35f, 0.55f, 0.9f, 1});
  defaults.SetColor("_SkyBottomColor", pv::Color{0.85f, 0.9f, 1, 1});
  return defaults;
}

}  // namespace

// The vertices sit at a fixed clip depth, so the depth test is off to keep scene geometry from
// hiding the band.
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

// The fragment stage does the compositing itself from _BlendTex, so no blend mode is set here.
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

// The keywords must match the names in the source's #ifdef lines, or those blocks cannot be
// switched on.
std::shared_ptr<const pv::render::Shader> LitShader() {
  static const auto shader = std::make_shared<const pv::render::Shader>(pv::render::ShaderDesc{
      .name = "TechArt/Lit",
      .vertex = kLitVertex,
      .fragment = kLitFragment,
      .keywords = {"SCREENSPACE_FOG", "LUT", "VERTEX_ANIMATION"},
      .defaults = LitDefaults()});
  return shader;
}

// Culling is off because the back colour is chosen for back faces, which would otherwise never
// reach the fragment stage. The std::string is needed to join the two C strings.
std::shared_ptr<const pv::render::Shader> LitTwoColorShader() {
  static const auto shader = std::make_shared<const pv::render::Shader>(pv::render::ShaderDesc{
      .name = "TechArt/LitTwoColor",
      .vertex = std::string(kTwoColorDefine) + kLitVertex,
      .fragment = std::string(kTwoColorDefine) + kLitFragment,
      .keywords = {"SCREENSPACE_FOG", "LUT", "VERTEX_ANIMATION"},
      .defaults = LitDefaults(),
      .cull = pv::render::CullMode::Off});
  return shader;
}

// Drawn in the background queue without touching depth, so whatever is drawn later can cover it.
std::shared_ptr<const pv::render::Shader> SkyboxShader() {
  static const auto shader = std::make_shared<const pv::render::Shader>(pv::render::ShaderDesc{
      .name = "TechArt/Skybox",
      .vertex = pv::render::Shader::FullScreenVertex(),
      .fragment = kSkyboxFragment,
      .keywords = {},
      .defaults = SkyboxDefaults(),
      .renderQueue = pv::render::kBackgroundQueue,
      .cull = pv::render::CullMode::Off,
      .depthWrite = false,
      .depthTest = false});
  return shader;
}

// The shaders are registered through their accessors, so that content can refer to them by name.
PV_REGISTER_SHADER(VignetteShader);
PV_REGISTER_SHADER(TextureStampShader);
PV_REGISTER_SHADER(LitShader);
PV_REGISTER_SHADER(LitTwoColorShader);
PV_REGISTER_SHADER(SkyboxShader);

}  // namespace palvex::tech_art
