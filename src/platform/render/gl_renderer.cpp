/*
 * Turns a frame's views, draws and screen triangles into GL calls. BeginFrame builds the shader
 * variants queued during the last frame, BeginView binds and clears a target, the opaque draws
 * follow, and EndOpaque lays the sky behind them before any see-through draw. Meshes and textures
 * get their GPU copies when a draw first needs them, and programs are cached by shader and enabled
 * keywords. target_ and keeping_ say which framebuffer drawing goes to, and helpers that bind
 * another one use them to put it back. EndFrame returns to the window's framebuffer and lets go of
 * what died.
 */
#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/log.h"

namespace pv::render {

namespace {

// The keyword of shaders with a cheaper path for faceted meshes in plain colour (builtin_shaders.cpp);
// the backend sets it by the mesh and the material.
constexpr const char* kFlat = "FLAT";

// GLSL wants #version ahead of everything else, so the shader bodies below carry none: a header
// goes in front of them and of the keyword defines.
constexpr const char* kDesktopHeader = "#version 330 core\n";
// GLSL ES gives fragment shaders no default precision for floats, so without the second line their
// float declarations would not compile.
constexpr const char* kGlesHeader = "#version 300 es\nprecision mediump float;\n";

// Positions are pixels, which the projection of DrawTriangles2D maps to clip space. z stays 0, so
// the depth range alone decides how deep the triangles lie; the sky relies on that.
constexpr const char* kScreenVertex = R"(
in vec2 a_position;
in vec4 a_color;
in vec2 a_uv0;
uniform mat4 pv_Projection;
out vec4 v_color;
out vec2 v_uv;
void main() {
  v_color = a_color;
  v_uv = a_uv0;
  gl_Position = pv_Projection * vec4(a_position, 0.0, 1.0);
}
)";

constexpr const char* kScreenFragment = R"(
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() {
  o_color = v_color * texture(_MainTex, v_uv);
}
)";

// Drawn in place of a material whose shader did not build: impossible to miss.
constexpr const char* kErrorFragment = R"(
out vec4 o_color;
void main() {
  o_color = vec4(1.0, 0.0, 1.0, 1.0);
}
)";

// The base for the renderer's own programs: blended, two-sided and without depth, as screen
// triangles need. The name is also the key of Internal's cache, so two descriptions must not share
// one.
ShaderDesc InternalDesc(const char* name, std::string vertex, const char* fragment) {
  return {.name = name, .vertex = std::move(vertex), .fragment = fragment, .keywords = {}, .defaults = {},
          .renderQueue = kGeometryQueue, .blend = BlendMode::Alpha, .cull = CullMode::Off,
          .depthWrite = false, .depthTest = false};
}

const ShaderDesc& ScreenDesc() {
  static const ShaderDesc desc = InternalDesc("screen", kScreenVertex, kScreenFragment);
  return desc;
}
// Takes the lit shader's vertex stage, so the magenta mesh appears where the real one would, and
// uses depth, so it hides and is hidden like a solid mesh. Culling stays off, so both sides show.
const ShaderDesc& ErrorDesc() {
  static const ShaderDesc desc = [] {
    ShaderDesc d = InternalDesc("error", Shader::Lit()->desc().vertex, kErrorFragment);
    d.blend = BlendMode::Opaque;
    d.depthWrite = d.depthTest = true;
    return d;
  }();
  return desc;
}

void Uniform(GLint location, const Vec3& v) {
  if (location >= 0) glUniform3f(location, v.x, v.y, v.z);
}
void Uniform(GLint location, const Color& c) {
  if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}
void Uniform(GLint location, const Mat4& m) {
  if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]);
}

// Turns GL's bottom-first rows into top-first ones: with a height of 3, row 0 goes to row 2. Both
// sizes must be positive; ReadScreen returns early otherwise.
std::vector<std::uint8_t> FlipRows(const std::uint8_t* rgba, int width, int height) {
  std::vector<std::uint8_t> out(size_t(width) * size_t(height) * 4);
  size_t row = size_t(width) * 4;
  for (int y = 0; y < height; ++y) std::memcpy(&out[size_t(height - 1 - y) * row], rgba + size_t(y) * row, row);
  return out;
}

// Rows are stored top first; GL's first row is v = 0, the bottom. Flipped a band at a time, so an
// upload never holds a second copy of a whole picture.
void UploadFlipped(const Texture& texture) {
  constexpr int kBandRows = 64;
  const int width = texture.width(), height = texture.height();
  const size_t row = size_t(width) * 4;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  std::vector<std::uint8_t> band(row * size_t(std::min(height, kBandRows)));
  for (int top = 0; top < height; top += kBandRows) {
    int rows = std::min(kBandRows, height - top);
    for (int y = 0; y < rows; ++y) {
      std::memcpy(&band[size_t(rows - 1 - y) * row], texture.pixels().data() + size_t(top + y) * row, row);
    }
    // With 100 rows, the first band holds rows 0 to 63 and lands at GL row 100 - 0 - 64 = 36; the
    // second holds rows 64 to 99 and lands at 100 - 64 - 36 = 0.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, height - top - rows, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
  }
}

}  // namespace

GlRenderer::GlRenderer(bool gles, bool screenKeepsPicture)
    : header_(gles ? kGlesHeader : kDesktopHeader), screenKeepsPicture_(screenKeepsPicture) {
  CreateContextObjects();
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::ContextLost() {
  // Every name we hold belongs to the lost context: forgotten, not deleted.
  gl::NextContext();
  // Clearing has to follow NextContext: owners from the older generation then skip their glDelete
  // call, which could otherwise hit an object of the new context that has the same number.
  meshes_.Clear();
  textures_.Clear();
  variants_.clear();
  pendingVariants_.clear();
  internal_.clear();
  feedbackCopy_ = {};
  feedbackSize_ = {0, 0};
  kept_ = {};
  keptSize_ = {0, 0};
  keeping_ = false;
  pendingSky_.reset();
  target_ = nullptr;
  CreateContextObjects();
}

// Sets what the draws take for granted and nothing sets again later: the white texture, the shared
// vertex arrays, the default attribute values and the winding. All of it belongs to the context,
// so each new context needs it.
void GlRenderer::CreateContextObjects() {
  white_ = gl::MakeTexture();
  glBindTexture(GL_TEXTURE_2D, white_.id());
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // Sampled like every other texture, so software drivers build no extra shader variant for it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The core profile does not draw without a vertex array bound. This one has no attributes and
  // serves the three-vertex draws of DrawSkybox and Blit.
  emptyVao_ = gl::MakeVertexArray();
  screenVao_ = gl::MakeVertexArray();
  screenVertices_ = gl::MakeBuffer();
  glBindVertexArray(screenVao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, screenVertices_.id());
  auto stride = GLsizei(sizeof(ScreenVertex));
  glEnableVertexAttribArray(gl::kPosition);
  // The pointer call records the buffer bound at this moment, so the buffer is bound first.
  // DrawTriangles2D later refills the same buffer, and the layout stays valid.
  glVertexAttribPointer(gl::kPosition, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ScreenVertex, position));
  glEnableVertexAttribArray(gl::kUv0);
  glVertexAttribPointer(gl::kUv0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ScreenVertex, uv));
  glEnableVertexAttribArray(gl::kColor);
  glVertexAttribPointer(gl::kColor, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ScreenVertex, color));
  glBindVertexArray(0);
  // What a mesh without normals, colours or UVs reads (current attribute values are context state).
  glVertexAttrib4f(gl::kNormal, 0, 1, 0, 0);
  glVertexAttrib4f(gl::kColor, 1, 1, 1, 1);
  for (GLuint uv = 0; uv < kMaxUvChannels; ++uv) glVertexAttrib4f(gl::kUv0 + uv, 0, 0, 0, 0);
  glFrontFace(GL_CW);  // our fronts wind clockwise
}

std::string GlRenderer::description() const {
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

void GlRenderer::BeginFrame(glm::ivec2 screenSize) {
  // Variants asked for last frame are built now, before anything is drawn: building one never
  // delays the frame that first wanted it (on a software driver a build takes tens of ms).
  for (const auto& [shader, defines] : pendingVariants_) Built(*shader, defines, true);
  pendingVariants_.clear();
  screenSize_ = screenSize;
  BindTarget(nullptr, {0, 0, screenSize.x, screenSize.y});
}

// Remembers the target, so that code which binds another framebuffer in between can return to it.
// The scissor box follows the viewport, but whether the scissor test is on is left to the caller.
void GlRenderer::BindTarget(RenderTexture* target, const PixelRect& viewport) {
  target_ = target;
  glBindFramebuffer(GL_FRAMEBUFFER, target ? Upload(*target).framebuffer.id() : ScreenFramebuffer());
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
}

void GlRenderer::BeginView(const ViewDesc& view) {
  // Drops a sky that no EndOpaque has drawn, so that it cannot turn up in this view.
  pendingSky_.reset();
  BindTarget(view.target, view.viewport);
  view_ = {view.view, view.projection, view.cameraPosition};
  // The scissor keeps a camera's clear inside its viewport, and all of a view drawn in part inside
  // that part.
  area_ = view.area ? view.area->Intersect(view.viewport) : view.viewport;
  glEnable(GL_SCISSOR_TEST);
  glScissor(area_.x, area_.y, area_.width, area_.height);
  // glClear leaves the depth buffer alone while depth writes are masked off, and the last
  // ApplyState may have left them so.
  glDepthMask(GL_TRUE);
  switch (view.clear) {
    case ClearMode::Color:
      glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::Sky:
      // The sky itself comes after the opaque draws (EndOpaque), where they leave the far plane.
      glClearColor(view.skyBottom.r, view.skyBottom.g, view.skyBottom.b, view.skyBottom.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      pendingSky_ = view;
      break;
    case ClearMode::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::Nothing:
      break;
  }
  // For a whole view the viewport already bounds the triangles. A view drawn in part keeps the
  // scissor on for its draws.
  if (!view.area) glDisable(GL_SCISSOR_TEST);
}

// Has to run between the opaque and the see-through draws: the sky is depth tested against the
// first, and the second blend over it. Does nothing unless the view clears to the sky.
void GlRenderer::EndOpaque() {
  if (!pendingSky_) return;
  // Every sky fragment lies on the far plane: it fills only what the opaque draws left cleared.
  glDepthRange(1, 1);
  if (!environment().skybox || !DrawSkybox(*environment().skybox)) DrawSky(*pendingSky_);
  glDepthRange(0, 1);
  if (pendingSky_->area) {
    // DrawTriangles2D leaves the scissor test off, but the see-through draws of a view drawn in
    // part still have to stay inside that part.
    glEnable(GL_SCISSOR_TEST);
    glScissor(area_.x, area_.y, area_.width, area_.height);
  }
  pendingSky_.reset();
}

void GlRenderer::DrawSky(const ViewDesc& view) {
  // The sky follows the elevation of the view direction: skyBottom at and below the horizon (where
  // fog of the same colour meets it), skyTop straight up, whatever the camera's pitch and roll. The
  // colours are worked out on a coarse grid over the viewport and drawn with the screen program,
  // which the canvas needs anyway: one shader fewer to build on a software driver. It lies on the far
  // plane and is depth tested, so only pixels that the opaque draws left empty are shaded.
  constexpr int kColumns = 4, kRows = 16;
  // Each grid point is taken back into the world on the near and on the far plane; the line
  // between the two is the view direction. This holds for perspective and orthographic cameras
  // alike.
  Mat4 inverse = glm::inverse(view.projection * view.view);
  auto colorAt = [&](Vec2 ndc) {
    Vec4 nearPoint = inverse * Vec4(ndc, -1, 1), farPoint = inverse * Vec4(ndc, 1, 1);
    Vec3 direction = Vec3(farPoint) / farPoint.w - Vec3(nearPoint) / nearPoint.w;
    // At and below the horizon the clamp gives 0, plain skyBottom. The square root makes the
    // colour change fastest near the horizon: a height of 0.25 already gives 0.5, halfway to
    // skyTop.
    float up = glm::clamp(glm::normalize(direction).y, 0.f, 1.f);
    return Lerp(view.skyBottom, view.skyTop, std::sqrt(up));
  };
  Vec2 size(float(view.viewport.width), float(view.viewport.height));
  auto vertex = [&](int column, int row) {
    Vec2 t(float(column) / kColumns, float(row) / kRows);
    return ScreenVertex{t * size, {0, 0}, colorAt(t * 2.f - 1.f)};
  };
  std::vector<ScreenVertex> grid;
  grid.reserve(kColumns * kRows * 6);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      ScreenVertex a = vertex(column, row), b = vertex(column + 1, row);
      ScreenVertex c = vertex(column + 1, row + 1), d = vertex(column, row + 1);
      grid.insert(grid.end(), {a, b, c, a, c, d});
    }
  }
  std::optional<Rect> clip;
  // DrawTriangles2D turns the scissor off for a batch without a clip, so the part's bounds have to
  // travel in the batch itself.
  if (view.area) clip = Rect{float(area_.x), float(area_.y), float(area_.width), float(area_.height)};
  ScreenBatch batch{.texture = nullptr, .firstVertex = 0, .vertexCount = grid.size(), .clip = clip};
  DrawTriangles2D(grid, {&batch, 1}, {view.viewport.width, view.viewport.height}, true);
}

// Sets its own depth state after ApplyState, so whatever the shader asks for, the sky is tested
// against the opaque draws and writes no depth. False means the program did not build and nothing
// was drawn; EndOpaque then draws the gradient.
bool GlRenderer::DrawSkybox(const Material& material) {
  const Shader& shader = *material.shader();
  const gl::Program* program = ProgramFor(shader, &material);
  if (!program) return false;
  glUseProgram(program->id());
  ApplyState(shader.desc(), &material);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  SetBuiltins(*program, view_, nullptr);
  SetProperties(*program, shader, &material, nullptr, target_);
  glBindVertexArray(emptyVao_.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  return true;
}

namespace {

// Properties hold the factor as a float, and the conversion cuts off the fraction: 1.9 selects the
// same factor as 1.
GLenum GlFactor(float value) {
  switch (BlendFactor(int(value))) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
  }
  return GL_ONE;  // a value that names no factor
}

}  // namespace

void GlRenderer::ApplyState(const ShaderDesc& desc, const PropertySet* material) {
  auto factor = [&](std::string_view name, BlendFactor fallback) {
    const PropertySet::Value* value = material ? material->Find(name) : nullptr;
    if (!value) value = globals().Find(name);
    if (!value) value = desc.defaults.Find(name);
    // The first of material, globals and defaults that has the name decides. If its value is not a
    // float, the fallback is used and the later sources are not asked.
    const float* f = value ? std::get_if<float>(value) : nullptr;
    return GlFactor(f ? *f : float(fallback));
  };
  switch (desc.blend) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Alpha has factors of its own so that a target keeps its coverage: alpha 0.5 drawn over 1
      // gives 0.5 + 1 * 0.5 = 1. With the colour factors it would be 0.25 + 0.5 = 0.75, and the
      // target would turn see-through there.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::FromProperties:
      glEnable(GL_BLEND);
      glBlendFunc(factor("_BlendSrc", BlendFactor::SrcAlpha), factor("_BlendDst", BlendFactor::OneMinusSrcAlpha));
      break;
  }
  if (desc.cull == CullMode::Back) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
  if (desc.depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // With the depth test off, GL writes no depth whatever the mask says, so depthWrite only takes
  // effect together with depthTest.
  glDepthMask(desc.depthWrite ? GL_TRUE : GL_FALSE);
}

void GlRenderer::Draw(const DrawCall& call) {
  const Material& material = *call.material;
  const Shader& shader = *material.shader();
  GpuMesh& mesh = Upload(*call.mesh);
  if (call.subMesh >= int(mesh.subMeshes.size())) return;
  // A faceted mesh in plain colour takes the cheaper flat variant once it is built.
  const gl::Program* program =
      mesh.faceted && !SamplesMainTexture(shader, material) ? FlatProgramFor(material.shader(), material) : nullptr;
  // Reached without a flat variant, or while it still waits to be built. The general variant is
  // built on the spot, so null here means that its build failed.
  if (!program) program = ProgramFor(shader, &material);
  const ShaderDesc& state = program ? shader.desc() : ErrorDesc();
  if (!program) program = &Internal(ErrorDesc());

  // The glUniform calls write to the program in use, so this comes before SetBuiltins and
  // SetProperties.
  glUseProgram(program->id());
  ApplyState(state, &material);
  SetBuiltins(*program, view_, &call.model);
  SetProperties(*program, shader, &material, nullptr, target_);
  glBindVertexArray(mesh.vao.id());
  auto [offset, count] = mesh.subMeshes[size_t(call.subMesh)];
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
}

// Searches in the same order as SetProperties, so both agree on what the shader will read. An
// entry that holds a null texture ends the search and counts as none, so a material can hide a
// default texture this way.
bool GlRenderer::SamplesMainTexture(const Shader& shader, const PropertySet& material) const {
  const PropertySet::Value* value = material.Find("_MainTex");
  if (!value) value = globals().Find("_MainTex");
  if (!value) value = shader.defaults().Find("_MainTex");
  const auto* texture = value ? std::get_if<std::shared_ptr<Texture>>(value) : nullptr;
  return texture && *texture;
}

void GlRenderer::SetBuiltins(const gl::Program& program, const ViewState& view, const Mat4* model) {
  const gl::BuiltinUniforms& b = program.builtins();
  const Environment& env = environment();
  Uniform(b.view, view.view);
  Uniform(b.projection, view.projection);
  Uniform(b.cameraPosition, view.cameraPosition);
  if (model) {
    Uniform(b.model, *model);
    if (b.normalMatrix >= 0) {
      // The inverse transpose keeps normals at right angles to a surface under uneven scaling: a
      // model scaled by (2, 1, 1) scales its normals by (0.5, 1, 1). The model's upper 3x3 part
      // must be invertible.
      glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(*model)));
      glUniformMatrix3fv(b.normalMatrix, 1, GL_FALSE, &normal[0][0]);
    }
  }
  Uniform(b.lightDirection, glm::normalize(env.lightDirection));
  Uniform(b.lightColor, env.lightColor);
  Uniform(b.ambient, env.ambient);
  Uniform(b.fogColor, env.fog.color);
  if (b.fogRange >= 0) glUniform2f(b.fogRange, env.fog.start, env.fog.end);
}

// Each uniform takes its value from the material, then the globals, then the shader's defaults.
// mainTexture, which Blit passes as its source, goes before all of them for _MainTex. Samplers
// left without a texture read white.
void GlRenderer::SetProperties(const gl::Program& program, const Shader& shader, const PropertySet* material,
                               const Texture* mainTexture, const RenderTexture* drawingInto) {
  for (const gl::PropertyUniform& uniform : program.properties()) {
    const PropertySet::Value* value = material ? material->Find(uniform.name) : nullptr;
    if (!value) value = globals().Find(uniform.name);
    if (!value) value = shader.defaults().Find(uniform.name);
    if (uniform.unit >= 0) {
      // This unit is made active first: a first upload or a feedback copy binds its texture on the
      // active unit, which must not be another sampler's.
      glActiveTexture(GL_TEXTURE0 + GLenum(uniform.unit));
      const Texture* texture = mainTexture && uniform.name == "_MainTex" ? mainTexture : nullptr;
      if (!texture && value) {
        if (auto* t = std::get_if<std::shared_ptr<Texture>>(value)) texture = t->get();
      }
      GLuint id = white_.id();
      // Sampling the texture that is being drawn into is undefined in GL, so the shader gets a
      // copy of what it holds so far.
      if (texture && texture == drawingInto) {
        id = CopyOf(*drawingInto);
      } else if (texture) {
        id = Upload(*texture).texture.id();
      }
      glBindTexture(GL_TEXTURE_2D, id);
      continue;
    }
    // Uniforms keep their values inside the program, so a missing property is written as zero
    // instead of leaving the last material's. A float fills all four components: 0.5 reaches a
    // vec3 as (0.5, 0.5, 0.5), while a vector given to a float uniform passes its x.
    Vec4 v(0);
    if (value) {
      if (auto* f = std::get_if<float>(value)) v = Vec4(*f);
      if (auto* vec = std::get_if<Vec4>(value)) v = *vec;
    }
    switch (uniform.type) {
      case GL_FLOAT: glUniform1f(uniform.location, v.x); break;
      case GL_FLOAT_VEC2: glUniform2f(uniform.location, v.x, v.y); break;
      case GL_FLOAT_VEC3: glUniform3f(uniform.location, v.x, v.y, v.z); break;
      case GL_FLOAT_VEC4: glUniform4f(uniform.location, v.x, v.y, v.z, v.w); break;
      case GL_INT: glUniform1i(uniform.location, int(v.x)); break;
      default: break;  // matrices and arrays are not material properties
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

// Copies the whole texture on every call, so each draw sees what the draws before it left. The one
// copy is reused and made again only when the size changes.
GLuint GlRenderer::CopyOf(const RenderTexture& texture) {
  glm::ivec2 size(texture.width(), texture.height());
  if (!feedbackCopy_ || feedbackSize_ != size) {
    feedbackCopy_ = gl::MakeTexture();
    feedbackSize_ = size;
    glBindTexture(GL_TEXTURE_2D, feedbackCopy_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Upload(texture).framebuffer.id());
  glBindTexture(GL_TEXTURE_2D, feedbackCopy_.id());
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, size.x, size.y);
  // Binds the reading and the drawing side together, which undoes the read binding above.
  glBindFramebuffer(GL_FRAMEBUFFER, target_ ? Upload(*target_).framebuffer.id() : ScreenFramebuffer());
  return feedbackCopy_.id();
}

// Sends the screen's views into a texture of the screen's size, so their picture outlasts the
// frame. Needs the size from BeginFrame, and takes effect at the next BindTarget, so it belongs
// before the views. False when the framebuffer cannot be made; views then go to the window as
// usual.
bool GlRenderer::KeepViews() {
  // The window's own buffer serves here; kept_ stays empty, so ScreenFramebuffer still answers 0.
  if (screenKeepsPicture_) return keeping_ = true;
  if (!kept_.framebuffer || keptSize_ != screenSize_) {
    kept_.texture = gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, kept_.texture.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, screenSize_.x, screenSize_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    kept_.depth = gl::MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, kept_.depth.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, screenSize_.x, screenSize_.y);
    kept_.framebuffer = gl::MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, kept_.texture.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, kept_.depth.id());
    keptSize_ = screenSize_;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      kept_ = {};
      keptSize_ = {0, 0};
    }
    glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
  }
  keeping_ = bool(kept_.framebuffer);
  return keeping_;
}

// Ends the keeping and copies the kept views to the window, so the screen triangles drawn
// afterwards do not get into the kept picture. False when there is no kept picture of the present
// screen size.
bool GlRenderer::ShowKept() {
  keeping_ = false;
  if (screenKeepsPicture_) return true;
  if (!kept_.framebuffer || keptSize_ != screenSize_) return false;
  CopyScreen(kept_.framebuffer.id(), 0);
  target_ = nullptr;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

GLuint GlRenderer::ScreenFramebuffer() const { return keeping_ ? kept_.framebuffer.id() : 0; }

void GlRenderer::CopyScreen(GLuint from, GLuint to) {
  // A blit is cut by the scissor like a draw, and the whole picture has to arrive.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, screenSize_.x, screenSize_.y, 0, 0, screenSize_.x, screenSize_.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
}

void GlRenderer::DrawScreen(std::span<const ScreenVertex> vertices, std::span<const ScreenBatch> batches) {
  BindTarget(nullptr, {0, 0, screenSize_.x, screenSize_.y});
  DrawTriangles2D(vertices, batches, screenSize_);
}

void GlRenderer::DrawTriangles2D(std::span<const ScreenVertex> vertices, std::span<const ScreenBatch> batches,
                                 glm::ivec2 area, bool behind) {
  const gl::Program& program = Internal(ScreenDesc());
  glUseProgram(program.id());
  ApplyState(ScreenDesc());
  if (behind) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
  }
  // Puts the origin at the bottom left with y upwards: for an area of 800 by 600, the point (400,
  // 300) lands in the middle.
  Uniform(program.builtins().projection, glm::ortho(0.f, float(area.x), 0.f, float(area.y)));
  glBindVertexArray(screenVao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, screenVertices_.id());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const ScreenBatch& batch : batches) {
    if (batch.clip) {
      const Rect& c = *batch.clip;
      // An empty clip shows nothing, and glScissor rejects negative sizes.
      if (c.width <= 0 || c.height <= 0) continue;
      PixelRect scissor = ScissorOf(c);
      glEnable(GL_SCISSOR_TEST);
      glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, batch.texture ? Upload(*batch.texture).texture.id() : white_.id());
    glDrawArrays(GL_TRIANGLES, GLint(batch.firstVertex), GLsizei(batch.vertexCount));
  }
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Blit(const Texture& source, RenderTexture* target, const Material* material) {
  const Shader& shader = material ? *material->shader() : *Shader::Blit();
  const gl::Program* program = ProgramFor(shader, material);
  if (!program) return;
  RenderTexture* previous = target_;
  glm::ivec2 size = target ? glm::ivec2(target->width(), target->height()) : screenSize_;
  BindTarget(target, {0, 0, size.x, size.y});
  glUseProgram(program->id());
  ApplyState(shader.desc(), material);
  // The one triangle has to reach the target whatever depth and cull settings the material's
  // shader has; only its blending is kept.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  SetBuiltins(*program, {}, nullptr);
  SetProperties(*program, shader, material, &source, target);
  glBindVertexArray(emptyVao_.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  target_ = previous;
  glBindFramebuffer(GL_FRAMEBUFFER, previous ? Upload(*previous).framebuffer.id() : ScreenFramebuffer());
}

void GlRenderer::ClearTexture(RenderTexture& target, const Color& color) {
  glBindFramebuffer(GL_FRAMEBUFFER, Upload(target).framebuffer.id());
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, target_ ? Upload(*target_).framebuffer.id() : ScreenFramebuffer());
}

void GlRenderer::EndFrame() {
  keeping_ = false;
  glBindVertexArray(0);
  glUseProgram(0);
  target_ = nullptr;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  meshes_.Sweep();
  textures_.Sweep();
  // Entries whose shader has died are dropped here. Variants still waiting in pendingVariants_
  // hold their shader, so it lives until BeginFrame builds them.
  std::erase_if(variants_, [](const auto& entry) { return entry.second.alive.expired(); });
}

std::optional<Image> GlRenderer::ReadScreen() {
  if (screenSize_.x <= 0 || screenSize_.y <= 0) return std::nullopt;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> bottomUp(size_t(screenSize_.x) * size_t(screenSize_.y) * 4);
  glReadPixels(0, 0, screenSize_.x, screenSize_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  return Image{screenSize_.x, screenSize_.y, FlipRows(bottomUp.data(), screenSize_.x, screenSize_.y)};
}

GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
  // The flag is not needed for a mesh: Fill tells a new entry by its missing vertex array.
  return meshes_.Get(mesh, [&](GpuMesh& gpu, bool) { Fill(gpu, mesh); });
}

GlRenderer::GpuTexture& GlRenderer::Upload(const Texture& texture) {
  return textures_.Get(texture, [&](GpuTexture& gpu, bool fresh) { Fill(gpu, texture, fresh); });
}

// Lays the attributes one after another in a single buffer. For 4 vertices with normals and
// colours, positions start at byte 0, normals at 48 and colours at 96, 160 bytes in all.
void GlRenderer::Fill(GpuMesh& gpu, const Mesh& mesh) {
  if (!gpu.vao) {
    gpu.vao = gl::MakeVertexArray();
    gpu.vertices = gl::MakeBuffer();
    gpu.indices = gl::MakeBuffer();
  }
  // One buffer, attribute after attribute; absent attributes read the defaults set at start-up.
  size_t n = size_t(mesh.vertexCount());
  struct Part {
    GLuint attribute;
    const void* data;
    size_t bytes;
    GLint components;
  };
  std::vector<Part> parts{{gl::kPosition, mesh.vertices().data(), n * sizeof(Vec3), 3}};
  if (!mesh.normals().empty()) parts.push_back({gl::kNormal, mesh.normals().data(), n * sizeof(Vec3), 3});
  if (!mesh.colors().empty()) parts.push_back({gl::kColor, mesh.colors().data(), n * sizeof(Color), 4});
  for (int uv = 0; uv < kMaxUvChannels; ++uv) {
    if (!mesh.uv(uv).empty()) parts.push_back({gl::kUv0 + GLuint(uv), mesh.uv(uv).data(), n * sizeof(Vec4), 4});
  }
  size_t total = 0;
  for (const Part& p : parts) total += p.bytes;
  glBindVertexArray(gpu.vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(total), nullptr, GL_STATIC_DRAW);
  // The mesh may have had more attributes at its last upload; one left enabled would go on reading
  // the buffer at its old offset.
  for (GLuint a = 0; a < gl::kUv0 + kMaxUvChannels; ++a) glDisableVertexAttribArray(a);
  size_t offset = 0;
  for (const Part& p : parts) {
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(p.bytes), p.data);
    glEnableVertexAttribArray(p.attribute);
    glVertexAttribPointer(p.attribute, p.components, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
    offset += p.bytes;
  }
  std::vector<std::uint32_t> indices = mesh.AllTriangles();
  gpu.faceted = mesh.faceted();
  // This binding is stored in the vertex array, so it has to be made while gpu.vao is bound.
  // Unbinding the array at the end keeps later index buffer bindings out of it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
  gpu.subMeshes.clear();
  size_t first = 0;
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    size_t count = mesh.triangles(s).size();
    // Byte offset and index count, as Draw hands them to GL: submeshes of 6 and 3 indices give (0,
    // 6) and (24, 3).
    gpu.subMeshes.emplace_back(first * 4, GLsizei(count));
    first += count;
  }
  glBindVertexArray(0);
}

void GlRenderer::Fill(GpuTexture& gpu, const Texture& texture, bool fresh) {
  if (fresh) gpu.texture = gl::MakeTexture();
  glBindTexture(GL_TEXTURE_2D, gpu.texture.id());
  GLint filter = texture.filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint wrap = texture.wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // Neither filter uses mipmaps. GL's default minifying filter does, and a texture with only one
  // level would then count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (!texture.isRenderTexture()) {
    UploadFlipped(texture);
  } else if (fresh) {
    const auto& target = static_cast<const RenderTexture&>(texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    gpu.framebuffer = gl::MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture.id(), 0);
    if (target.hasDepth()) {
      gpu.depth = gl::MakeRenderbuffer();
      glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth.id());
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.width(), texture.height());
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth.id());
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      log::Error("GlRenderer: render texture '" + texture.name() + "' is not a complete framebuffer");
    }
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The upload may happen in the middle of a view, so drawing is sent back to that view's
    // target.
    glBindFramebuffer(GL_FRAMEBUFFER, target_ ? Upload(*target_).framebuffer.id() : ScreenFramebuffer());
  }
}

std::vector<std::string> GlRenderer::Defines(const Shader& shader, const PropertySet* material, bool flat) const {
  // The shader's keywords that the material, the globals or the fog switch on, and FLAT for a
  // faceted mesh in plain colour.
  std::vector<std::string> defines;
  // Walks the shader's own list, so the same set of keywords gives the same order, and with it the
  // same cache key, however they were switched on.
  for (const std::string& keyword : shader.desc().keywords) {
    bool on = (material && material->IsKeywordEnabled(keyword)) || globals().IsKeywordEnabled(keyword) ||
              (keyword == "FOG" && environment().fog.enabled) || (keyword == kFlat && flat);
    if (on) defines.push_back(keyword);
  }
  return defines;
}

const gl::Program* GlRenderer::ProgramFor(const Shader& shader, const PropertySet* material) {
  return Built(shader, Defines(shader, material, false), true);
}

// Null means that the general program should be used: the shader has no such keyword, or the
// variant is not built yet or failed. A missing variant is queued for the next BeginFrame, once
// however many draws ask for it.
const gl::Program* GlRenderer::FlatProgramFor(const std::shared_ptr<const Shader>& shader, const PropertySet& material) {
  const std::vector<std::string>& keywords = shader->desc().keywords;
  if (std::find(keywords.begin(), keywords.end(), kFlat) == keywords.end()) return nullptr;
  std::vector<std::string> defines = Defines(*shader, &material, true);
  if (const gl::Program* program = Built(*shader, defines, false)) return program;
  auto pending = std::make_pair(shader, std::move(defines));
  if (std::find(pendingVariants_.begin(), pendingVariants_.end(), pending) == pendingVariants_.end()) {
    pendingVariants_.push_back(std::move(pending));
  }
  return nullptr;
}

const gl::Program* GlRenderer::Built(const Shader& shader, const std::vector<std::string>& defines, bool build) {
  std::string key;
  // FOG and FLAT together give the key "FOG FLAT ", in the shader's order; no keywords give an
  // empty key.
  for (const std::string& d : defines) key += d + ' ';
  auto found = variants_.find({shader.id(), key});
  if (found == variants_.end() && !build) return nullptr;
  auto [it, added] = variants_.try_emplace({shader.id(), key});
  Variant& variant = it->second;
  // A failed build stays in the cache without a program, so it is logged once and not tried again
  // on each draw while the entry lives.
  if (added) {
    variant.alive = shader.lifetime().Watch();
    std::string error;
    variant.program = gl::Program::Build(header_, defines, shader.desc().vertex, shader.desc().fragment, error);
    if (!variant.program) log::Error("GlRenderer: shader '" + shader.name() + "' [" + key + "] failed: " + error);
  }
  return variant.program ? &*variant.program : nullptr;
}

// Programs the renderer cannot do without, so a failed build throws instead of returning null.
// They have no keywords, and once built they stay until the context is lost.
const gl::Program& GlRenderer::Internal(const ShaderDesc& desc) {
  auto it = internal_.find(desc.name);
  if (it != internal_.end()) return it->second;
  std::string error;
  std::optional<gl::Program> program = gl::Program::Build(header_, {}, desc.vertex, desc.fragment, error);
  if (!program) throw std::runtime_error("GlRenderer: built-in shader '" + desc.name + "' failed: " + error);
  return internal_.emplace(desc.name, std::move(*program)).first->second;
}

}  // namespace pv::render
