// The built-in shaders. Bodies are written for both GLSL 330 core and GLSL ES 300: the backend adds
// the #version line (and the precision line on GLES), nothing else differs.

#include "platform/render/shader.h"

namespace pv::render {

namespace {

// FLAT (the lit shader's, chosen by the backend for a faceted mesh, one normal at all three
// corners of each triangle as on a cube or a floor, in a material without a main texture): across
// such a triangle the light's term is the same and the normal's share of the way to the eye is
// linear in the position, so both are worked out per vertex; each pixel divides by its distance to
// the eye for the rim and the fog, and samples nothing.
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
out vec4 v_color;
out vec2 v_uv;
#ifdef FLAT
uniform vec3 pv_CameraPosition;
uniform vec3 pv_LightDirection;
out float v_wrap;
out float v_facing;
#else
out vec3 v_normal;
#endif
void main() {
  vec4 world = pv_Model * vec4(a_position, 1.0);
  v_world = world.xyz;
#ifdef FLAT
  vec3 n = normalize(pv_NormalMatrix * a_normal);
  float wrap = dot(n, -normalize(pv_LightDirection)) * 0.5 + 0.5;
  v_wrap = wrap * wrap;
  v_facing = dot(n, pv_CameraPosition - world.xyz);
#else
  v_normal = pv_NormalMatrix * a_normal;
#endif
  v_color = a_color;
  v_uv = a_uv0.xy;
  gl_Position = pv_Projection * pv_View * world;
}
)";

constexpr const char* kLitFragment = R"(
in vec3 v_world;
in vec4 v_color;
in vec2 v_uv;
#ifdef FLAT
in float v_wrap;
in float v_facing;
#else
in vec3 v_normal;
#endif
uniform vec4 _Color;
#ifndef FLAT
uniform sampler2D _MainTex;
#endif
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
#ifdef FLAT
  float d = distance(pv_CameraPosition, v_world);
  float wrap = v_wrap;
  float facing = v_facing / d;
#else
  vec3 n = normalize(v_normal);
  // Half-Lambert, squared: the side away from the light falls off softly and never goes black.
  float wrap = dot(n, -normalize(pv_LightDirection)) * 0.5 + 0.5;
  wrap *= wrap;
  float facing = dot(n, normalize(pv_CameraPosition - v_world));
#endif
#ifdef FLAT
  vec4 albedo = _Color * v_color;
#else
  vec4 albedo = _Color * v_color * texture(_MainTex, v_uv);
#endif
  float rim = pow(1.0 - max(facing, 0.0), max(_RimPower, 0.01));
  vec3 lit = albedo.rgb * (pv_Ambient.rgb + pv_LightColor.rgb * wrap) + _RimColor.rgb * (_RimColor.a * rim);
#ifdef FOG
#ifndef FLAT
  float d = distance(pv_CameraPosition, v_world);
#endif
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

std::shared_ptr<const Shader> Shader::Lit() {
  static const auto shader = [] {
    PropertySet defaults = ColorDefaults();
    defaults.SetColor("_RimColor", Color{1, 1, 1, 0.22f});
    defaults.SetFloat("_RimPower", 3);
    return Make({.name = "Palvex/Lit", .vertex = kMeshVertex, .fragment = kLitFragment,
                 .keywords = {"FOG", "FLAT"},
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
