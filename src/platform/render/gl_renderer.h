// The GL backend: draws meshes with materials, gradient skies, screen triangles and blits through
// GL 3.3 core (or GLES 3: the same calls, another shader header). Keeps GPU copies of meshes,
// textures and compiled shader variants, uploads a copy again when its resource's revision changed,
// and frees copies of dead resources at the end of each frame. Needs a current context for its whole
// life; does not make one (the window does).
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/gl_objects.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/renderer.h"

namespace pv::render {

class GlRenderer : public Renderer {
 public:
  // `screenKeepsPicture`: the window presents frames drawn into the kept picture without a swap
  // (Window::PresentPart), so the screen's back buffer is the kept picture and nothing is copied.
  explicit GlRenderer(bool gles = false, bool screenKeepsPicture = false);
  ~GlRenderer() override;

  void BeginFrame(glm::ivec2 screenSize) override;
  void BeginView(const ViewDesc& view) override;
  void Draw(const DrawCall& call) override;
  void EndOpaque() override;
  bool KeepViews() override;
  bool ShowKept() override;
  void DrawScreen(std::span<const ScreenVertex> vertices, std::span<const ScreenBatch> batches) override;
  void Blit(const Texture& source, RenderTexture* target, const Material* material) override;
  void ClearTexture(RenderTexture& target, const Color& color) override;
  void EndFrame() override;
  void ContextLost() override;
  std::optional<Image> ReadScreen() override;

  // The driver's renderer and version strings, for the start-up log line.
  std::string description() const;
  // Programs built for shaders (one a shader and keyword set), for tests.
  std::size_t variantCount() const { return variants_.size(); }

 private:
  struct GpuMesh {
    gl::VertexArray vao;
    gl::Buffer vertices;
    gl::Buffer indices;
    std::vector<std::pair<std::size_t, GLsizei>> subMeshes;  // byte offset, index count
    bool faceted = false;  // Mesh::faceted(): in plain colour, drawn with a shader's FLAT variant
  };
  struct GpuTexture {
    gl::TextureObject texture;
    gl::Framebuffer framebuffer;  // render textures
    gl::Renderbuffer depth;
  };
  struct Variant {
    std::weak_ptr<const void> alive;
    std::optional<gl::Program> program;  // nothing: it failed to build (logged once)
  };
  struct ViewState {
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 cameraPosition{0, 0, 0};
  };

  // The objects every frame uses (the white texture, the screen triangles' buffers) and the
  // context state the draws rely on; made with the renderer and again for a new context.
  void CreateContextObjects();
  GpuMesh& Upload(const Mesh& mesh);
  GpuTexture& Upload(const Texture& texture);
  void Fill(GpuMesh& gpu, const Mesh& mesh);
  void Fill(GpuTexture& gpu, const Texture& texture, bool fresh);
  // The shader's keywords switched on for a material (nullptr: none); FLAT when `flat`.
  std::vector<std::string> Defines(const Shader& shader, const PropertySet* material, bool flat) const;
  // The general variant for a material (nullptr: none), built now if it is not yet.
  const gl::Program* ProgramFor(const Shader& shader, const PropertySet* material);
  // The shader's FLAT variant for a faceted mesh in plain colour once it is built (at the start of
  // the frame after the first that asked for it); nullptr until then, and for shaders without one.
  const gl::Program* FlatProgramFor(const std::shared_ptr<const Shader>& shader, const PropertySet& material);
  // The variant of these defines (nullptr when it failed), built now if `build`, else only if it is.
  const gl::Program* Built(const Shader& shader, const std::vector<std::string>& defines, bool build);
  // Whether the material (or else the globals or the shader's defaults) gives _MainTex a texture;
  // without one the sampler reads white.
  bool SamplesMainTexture(const Shader& shader, const PropertySet& material) const;
  const gl::Program& Internal(const ShaderDesc& desc);
  void BindTarget(RenderTexture* target, const PixelRect& viewport);
  // The shader's fixed state; blend factors read from properties come from the material, the
  // globals or the shader's defaults.
  void ApplyState(const ShaderDesc& desc, const PropertySet* material = nullptr);
  void SetBuiltins(const gl::Program& program, const ViewState& view, const Mat4* model);
  // Sets every property uniform from the material, then the globals, then the shader's defaults.
  // A sampler of the texture being drawn into reads a copy of it (GL cannot read and write one texture).
  void SetProperties(const gl::Program& program, const Shader& shader, const PropertySet* material,
                     const Texture* mainTexture, const RenderTexture* drawingInto);
  GLuint CopyOf(const RenderTexture& texture);
  void DrawSky(const ViewDesc& view);
  // The environment's skybox material over the viewport; false when its shader did not build.
  bool DrawSkybox(const Material& material);
  // Triangles in pixels of an area that starts at the viewport's corner, with the screen program;
  // `behind` what is drawn (depth tested, not blended) for the sky.
  void DrawTriangles2D(std::span<const ScreenVertex> vertices, std::span<const ScreenBatch> batches, glm::ivec2 area,
                       bool behind = false);
  // Copies the screen's colour between two framebuffers (0: the screen).
  void CopyScreen(GLuint from, GLuint to);
  // What draws "to the screen" go to: the kept picture while the views draw into it, else 0.
  GLuint ScreenFramebuffer() const;

  std::string header_;
  glm::ivec2 screenSize_{0, 0};
  RenderTexture* target_ = nullptr;
  ViewState view_;
  GpuCache<GpuMesh> meshes_;
  GpuCache<GpuTexture> textures_;
  std::map<std::pair<std::uint64_t, std::string>, Variant> variants_;
  std::vector<std::pair<std::shared_ptr<const Shader>, std::vector<std::string>>> pendingVariants_;
  std::map<std::string, gl::Program> internal_;
  gl::TextureObject white_;
  gl::TextureObject feedbackCopy_;
  glm::ivec2 feedbackSize_{0, 0};
  bool screenKeepsPicture_;
  GpuTexture kept_;  // the kept picture (Renderer::KeepViews), colour and depth, unless the screen keeps it
  glm::ivec2 keptSize_{0, 0};
  bool keeping_ = false;
  std::optional<ViewDesc> pendingSky_;  // of the current view, drawn at EndOpaque
  PixelRect area_;  // of the current view that is drawn
  gl::VertexArray emptyVao_;
  gl::VertexArray screenVao_;
  gl::Buffer screenVertices_;
};

}  // namespace pv::render
