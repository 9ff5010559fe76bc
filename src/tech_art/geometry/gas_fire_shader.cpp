/*
 * Builds the additive flame shader for GasFireGenerator's quads. The vertex stage turns each quad
 * towards the camera around its UV1 pivot and derives a flicker phase from that pivot, and the
 * fragment stage cuts a flame shape out of the quad's UV0. GasFireShader() joins both with the
 * default colours.
 */
#include "tech_art/geometry/gas_fire_shader.h"

#include "platform/render/shader_names.h"

namespace palvex::tech_art {
namespace {

// The first row of the view matrix is the camera's right in world space. Scaling it by the model's
// x axis, and leaving up unnormalized, keeps the object's scale.
constexpr const char* kGasFireVertex = R"(
in vec3 a_position;
in vec4 a_uv0;
in vec4 a_uv1;
uniform mat4 pv_Model;
uniform mat4 pv_View;
uniform mat4 pv_Projection;
out vec2 v_uv;
out float v_phase;
void main() {
  // The generator leaves each quad about its own pivot; it stands at that pivot, its width along
  // the camera's right and its height along the object's up.
  vec3 pivot = (pv_Model * vec4(a_uv1.xyz, 1.0)).xyz;
  vec3 right = normalize(vec3(pv_View[0][0], pv_View[1][0], pv_View[2][0])) * length(pv_Model[0].xyz);
  vec3 up = pv_Model[1].xyz;
  vec3 world = pivot + right * a_position.x + up * a_position.y;
  gl_Position = pv_Projection * pv_View * vec4(world, 1.0);
  v_uv = a_uv0.xy;
  v_phase = dot(a_uv1.xyz, vec3(3.1, 1.7, 5.3));
}
)";

// Flicker runs from 0.7 to 1.0 and scales the width. The added 0.001 keeps the smoothstep edges
// apart at the tip, where width is 0.
constexpr const char* kGasFireFragment = R"(
in vec2 v_uv;
in float v_phase;
uniform vec4 _Color;
uniform vec4 _TipColor;
uniform float _Time;
out vec4 o_color;
void main() {
  float y = clamp(v_uv.y, 0.0, 1.0);
  float flicker = 0.85 + 0.15 * sin(_Time * 9.0 + v_phase + y * 6.0);
  // A tongue of flame: round at its foot, widest a fifth of the way up, a point at the top.
  float width = 0.9 * smoothstep(0.0, 0.2, y + 0.08) * (1.0 - y) * flicker;
  float x = abs(v_uv.x * 2.0 - 1.0);
  float body = 1.0 - smoothstep(width * 0.6, width + 0.001, x);
  vec4 c = mix(_Color, _TipColor, smoothstep(0.1, 0.9, y));
  o_color = vec4(c.rgb, c.a * body);
}
)";

pv::render::PropertySet GasFireDefaults() {
  pv::render::PropertySet defaults;
  defaults.SetColor("_Color", pv::Color{0.25f, 0.45f, 1, 1});
  defaults.SetColor("_TipColor", pv::Color{1, 0.55f, 0.15f, 0.8f});
  return defaults;
}

}  // namespace

// Built once, on the first call, then shared. Depth writes are off so that overlapping flames add
// up instead of hiding one another.
std::shared_ptr<const pv::render::Shader> GasFireShader() {
  static const auto shader = std::make_shared<const pv::render::Shader>(pv::render::ShaderDesc{
      .name = "TechArt/GasFire",
      .vertex = kGasFireVertex,
      .fragment = kGasFireFragment,
      .keywords = {},
      .defaults = GasFireDefaults(),
      .renderQueue = pv::render::kTransparentQueue,
      .blend = pv::render::BlendMode::Additive,
      .cull = pv::render::CullMode::Off,
      .depthWrite = false});
  return shader;
}

PV_REGISTER_SHADER(GasFireShader);

}  // namespace palvex::tech_art
