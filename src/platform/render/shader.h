// A shader: GLSL vertex and fragment bodies (no #version line: the backend adds the header of its
// GL flavour, so the same text runs on GL 3.3 core and GLES 3), the keywords it compiles variants
// for, default property values and its fixed render state.
//
// What a shader body can use:
//   attributes  a_position (vec3), a_normal (vec3), a_color (vec4), a_uv0 .. a_uv3 (vec4)
//   per draw    pv_Model, pv_View, pv_Projection (mat4), pv_NormalMatrix (mat3)
//   per camera  pv_CameraPosition (vec3), pv_LightDirection (vec3, the way the light travels),
//               pv_LightColor, pv_Ambient, pv_FogColor (vec4), pv_FogRange (vec2: start, end)
//   properties  any float / vec4 / sampler2D uniform named like a material or global property;
//               the material's value wins over the global one, the shader's default fills the rest
//               (a sampler with no texture reads white)
//   keywords    #define NAME 1 for each declared keyword enabled on the material or globally
// Precision is set by the header (mediump float on GLES).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/property_set.h"
#include "platform/render/resource.h"

namespace pv::render {

// Render queues: lower draws first; within a queue above 2500 (see-through) back to front, else front to back.
constexpr int kBackgroundQueue = 1000;
constexpr int kGeometryQueue = 2000;
constexpr int kTransparentQueue = 3000;
constexpr int kOverlayQueue = 4000;

// FromProperties blends by the factors in the float properties "_BlendSrc" and "_BlendDst" (the
// material's, else the global, else the shader's default; BlendFactor values), for shaders whose
// users choose how they blend.
enum class BlendMode { Opaque, Alpha, Additive, FromProperties };
enum class BlendFactor {
  Zero, One, SrcColor, OneMinusSrcColor, SrcAlpha, OneMinusSrcAlpha, DstColor, OneMinusDstColor, DstAlpha,
  OneMinusDstAlpha,
};
enum class CullMode { Back, Off };

struct ShaderDesc {
  std::string name;
  std::string vertex;
  std::string fragment;
  std::vector<std::string> keywords;  // keywords that select variants; others are ignored
  PropertySet defaults;
  int renderQueue = kGeometryQueue;
  BlendMode blend = BlendMode::Opaque;
  CullMode cull = CullMode::Back;
  bool depthWrite = true;
  bool depthTest = true;
};

// Immutable once made; its resource id keys the backend's compiled programs.
class Shader : public Resource {
 public:
  explicit Shader(ShaderDesc desc)
      : desc_(std::move(desc)),
        readsTime_(desc_.vertex.find("_Time") != std::string::npos ||
                   desc_.fragment.find("_Time") != std::string::npos) {}

  const std::string& name() const { return desc_.name; }
  const ShaderDesc& desc() const { return desc_; }
  const PropertySet& defaults() const { return desc_.defaults; }
  int renderQueue() const { return desc_.renderQueue; }
  // Whether the shader reads the global "_Time": what it draws changes every frame.
  bool readsTime() const { return readsTime_; }

  // The soft-lit look of the game: wrapped diffuse from the directional light, ambient, a little rim,
  // fog (keyword FOG). Properties: _Color, _MainTex, _RimColor, _RimPower. Vertex colours tint.
  // Keyword FLAT, which the GL backend picks by itself for a faceted mesh (Mesh::faceted) in a
  // material without a main texture: the same look, lit per vertex where that is exact.
  static std::shared_ptr<const Shader> Lit();
  // Flat colour × texture × vertex colour, no lighting. Properties: _Color, _MainTex.
  static std::shared_ptr<const Shader> Unlit();
  // Unlit with alpha blending, in the transparent queue.
  static std::shared_ptr<const Shader> UnlitTransparent();
  // Copies _MainTex to the target, tinted by _Color (the default material of a blit).
  static std::shared_ptr<const Shader> Blit();
  // The vertex body of Blit(): one triangle over the whole target from the vertex id alone, passing
  // `v_uv` (0..1 across the target) on; for other shaders that a blit draws with.
  static const char* FullScreenVertex();
  // The built-in shader of that name ("Palvex/Lit", "Palvex/Unlit", "Palvex/UnlitTransparent",
  // "Palvex/Blit"), or nullptr.
  static std::shared_ptr<const Shader> FindBuiltin(std::string_view name);

 private:
  ShaderDesc desc_;
  bool readsTime_;
};

}  // namespace pv::render
