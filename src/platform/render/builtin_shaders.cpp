// The built-in shaders. Bodies are written for both GLSL 330 core and GLSL ES 300: the backend adds
// the #version line (and the precision line on GLES), nothing else differs.

#include "platform/render/shader.h"

namespace pv::render {

namespace {

// Shared by the lit and both unlit shaders. Normals use their own matrix because pv_Model would
// tilt them under uneven scale, and they are passed on without being normalized, which the lit
// fragment does after interpolation.
constexpr const char* kMeshVertex = R"(
in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
in vec4 a_uv0;
uniform mat4 pv_Model;
uniform mat4 pv_View;
uniform mat4 pv_Projection;
uniform mat3 pv_NormalMatrix;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
void main() {
  vec4 world = pv_Model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = pv_NormalMatrix * a_normal;
  v_color = a_color;
  v_uv = a_uv0.xy;
  gl_Position = pv_Projection * pv_View * world;
}
)";

// With the squared wrap a surface facing the light gets 1, one side-on gets 0.25 and one facing
// directly away gets 0, leaving ambient and rim. The rim grows as the surface turns from the eye,
// and the floor on _RimPower avoids pow(0, 0), which GLSL leaves undefined. With FOG defined, a
// range of 10 to 50 gives 0.5 at distance 30, scaled by the fog colour's alpha; the tiny minimum
// keeps an empty range from dividing by zero.
constexpr const char* kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _RimColor;
uniform float _RimPower;
uniform vec3 pv_CameraPosition;
uniform vec3 pv_LightDirection;
uniform vec4 pv_LightColor;
uniform vec4 pv_Ambient;
uniform vec4 pv_FogColor;
uniform vec2 pv_FogRange;
out vec4 o_color;
void main() {
  vec3 n = normalize(v_normal);
  // Half-Lambert, squared: the side away from the light falls off softly and never goes black.
  float wrap = dot(n, -normalize(pv_LightDirection)) * 0.5 + 0.5;
  wrap *= wrap;
  vec4 albedo = _Color * v_color * texture(_MainTex, v_uv);
  vec3 toEye = normalize(pv_CameraPosition - v_world);
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), max(_RimPower, 0.01));
  vec3 lit = albedo.rgb * (pv_Ambient.rgb + pv_LightColor.rgb * wrap) + _RimColor.rgb * (_RimColor.a * rim);
#ifdef FOG
  float d = distance(pv_CameraPosition, v_world);
  float f = clamp((d - pv_FogRange.x) / max(pv_FogRange.y - pv_FogRange.x, 0.0001), 0.0, 1.0);
  lit = mix(lit, pv_FogColor.rgb, f * pv_FogColor.a);
#endif
  o_color = vec4(lit, albedo.a);
}
)";

// Takes the same inputs as the lit fragment so it fits kMeshVertex, though only colour and texture
// coordinates count: no light, rim or fog is applied.
constexpr const char* kUnlitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() {
  o_color = _Color * v_color * texture(_MainTex, v_uv);
}
)";

// A triangle that covers the viewport, from the vertex id alone (no vertex data).
constexpr const char* kFullScreenVertex = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  v_uv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Copies a texture across the viewport, multiplied by _Color; the coordinates come from
// kFullScreenVertex.
constexpr const char* kBlitFragment = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_color;
void main() {
  o_color = _Color * texture(_MainTex, v_uv);
}
)";

// White multiplies to no change, so a material that sets no colour shows its texture and vertex
// colours as they are.
PropertySet ColorDefaults() {
  PropertySet defaults;
  defaults.SetColor("_Color", Color::White());
  return defaults;
}

std::shared_ptr<const Shader> Make(ShaderDesc desc) { return std::make_shared<const Shader>(std::move(desc)); }

}  // namespace

// The static is built on the first call and shared by all later ones, so callers get the same
// shader object. The other built-ins work the same way.
std::shared_ptr<const Shader> Shader::Lit() {
  static const auto shader = [] {
    PropertySet defaults = ColorDefaults();
    // The alpha is the rim's strength: where the normal and the eye direction have a dot product
    // of 0.5, a power of 3 gives 0.125, and 0.22 of that adds 0.0275 to each channel.
    defaults.SetColor("_RimColor", Color{1, 1, 1, 0.22f});
    defaults.SetFloat("_RimPower", 3);
    return Make({.name = "Palvex/Lit", .vertex = kMeshVertex, .fragment = kLitFragment, .keywords = {"FOG"},
                 .defaults = std::move(defaults)});
  }();
  return shader;
}

std::shared_ptr<const Shader> Shader::Unlit() {
  static const auto shader =
      Make({.name = "Palvex/Unlit", .vertex = kMeshVertex, .fragment = kUnlitFragment, .keywords = {},
                      .defaults = ColorDefaults()});
  return shader;
}

// Uses the same sources as Unlit and differs only in draw state. Not writing depth keeps a
// see-through surface from hiding what is drawn behind it later.
std::shared_ptr<const Shader> Shader::UnlitTransparent() {
  static const auto shader = Make({.name = "Palvex/UnlitTransparent",
                                   .vertex = kMeshVertex,
                                   .fragment = kUnlitFragment,
                                   .keywords = {},
                                   .defaults = ColorDefaults(),
                                   .renderQueue = kTransparentQueue,
                                   .blend = BlendMode::Alpha,
                                   .depthWrite = false});
  return shader;
}

// Depth testing is off because the triangle has a fixed depth, and whatever the depth buffer holds
// could otherwise cut holes in the copy.
std::shared_ptr<const Shader> Shader::Blit() {
  static const auto shader = Make({.name = "Palvex/Blit",
                                   .vertex = kFullScreenVertex,
                                   .fragment = kBlitFragment,
                                   .keywords = {},
                                   .defaults = ColorDefaults(),
                                   .cull = CullMode::Off,
                                   .depthWrite = false,
                                   .depthTest = false});
  return shader;
}

// For effects that bring their own fragment. Drawing 3 vertices gives corners (-1, -1), (3, -1)
// and (-1, 3), so v_uv runs from 0 to 2 across the triangle and from 0 to 1 across the visible
// part.
const char* Shader::FullScreenVertex() { return kFullScreenVertex; }

// The name must match exactly, and an unknown one gives null. Shaders are made as the loop reaches
// them, so finding the first builds only that one, while a miss builds them all.
std::shared_ptr<const Shader> Shader::FindBuiltin(std::string_view name) {
  for (auto* make : {&Shader::Lit, &Shader::Unlit, &Shader::UnlitTransparent, &Shader::Blit}) {
    auto shader = make();
    if (shader->name() == name) return shader;
  }
  return nullptr;
}

}  // namespace pv::render
