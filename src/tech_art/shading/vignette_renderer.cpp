/*
 * Hangs a screen-edge band on a camera as a child object with its own mesh and material. Awake
 * builds both and passes the content fields through the public setters, so start-up and later
 * changes take the same path. Each setter stores its value first and touches the material only if
 * there is one, so a value set before Awake is kept and applied there.
 */
#include "tech_art/shading/vignette_renderer.h"

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader_names.h"
#include "tech_art/shading/shading_shaders.h"

namespace palvex::tech_art {

std::shared_ptr<pv::render::Mesh> VignetteRenderer::CreateMesh() {
  auto mesh = std::make_shared<pv::render::Mesh>("Vignette");
  const pv::Vec3 corners[] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  std::vector<pv::Vec3> vertices;
  std::vector<pv::Vec4> uvs;
  for (const pv::Vec3& corner : corners) {
    vertices.insert(vertices.end(), {corner, corner});
    uvs.insert(uvs.end(), {pv::Vec4(0), pv::Vec4(1)});
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::vector<pv::Vec3>(8, pv::math::Forward()));
  mesh->SetUVs(0, std::move(uvs));
  // Corner i owns vertices 2i (outer) and 2i + 1 (inner), and two triangles span each side of the
  // frame: 0, 1, 2 and 1, 3, 2 join corners 0 and 1. The last six indices wrap from corner 3 back
  // to corner 0. Both vertices of a corner share one position, so the band has no area until the
  // shader moves the inner ones.
  mesh->SetTriangles({0, 1, 2, 1, 3, 2, 2, 3, 5, 2, 5, 4, 4, 5, 7, 4, 7, 6, 6, 7, 1, 6, 1, 0});
  return mesh;
}

void VignetteRenderer::Awake() {
  auto* camera = sceneObject().GetComponent<pv::render::Camera>();
  if (!camera) {
    pv::log::Error("VignetteRenderer on \"" + sceneObject().name() + "\": no camera on its object");
    // material_ and root_ stay empty on this path, so the setters only store their values.
    return;
  }
  camera_ = pv::HandleOf(*camera);
  pv::SceneObject& vignette = engine().CreateObject("Vignette");
  vignette.transform().SetParent(&transform(), false);
  vignette.transform().SetLocalPosition({0, 0, camera->nearClip + 0.1f});
  root_ = vignette.handle();

  material_ = std::make_shared<pv::render::Material>(shader ? shader : VignetteShader(), "Vignette");
  material_->SetTexture("_MainTex", texture);
  float aspect = camera->aspect();
  material_->SetFloat("_Ratio", aspect);
  // An aspect of exactly 1 counts as portrait.
  material_->SetFloat("_Vertical", aspect <= 1 ? 1.f : 0.f);
  material_->SetRenderQueue(kRenderQueue);
  SetTint(tint);
  SetWidth(width);
  SetBlendModes(blendSrc, blendDst);
  vignette.AddComponent<pv::render::MeshRenderer>(CreateMesh(), material_);
  // Needs both root_ and material_, so it comes last; a value of 0 then deactivates the finished
  // object.
  SetTransparency(transparency);
}

void VignetteRenderer::SetWidth(float value) {
  width = value;
  if (material_) material_->SetFloat("_Width", value);
}

void VignetteRenderer::SetTransparency(float value) {
  transparency = value;
  if (root_) root_->SetActive(value != 0);
  if (material_) material_->SetFloat("_Transparency", value);
}

void VignetteRenderer::SetTint(const pv::Color& value) {
  tint = value;
  if (material_) material_->SetColor("_Tint", value);
}

void VignetteRenderer::SetBlendModes(BlendFactor source, BlendFactor destination) {
  blendSrc = source;
  blendDst = destination;
  if (!material_) return;
  material_->SetFloat("_BlendSrc", float(source));
  material_->SetFloat("_BlendDst", float(destination));
}

void VignetteRenderer::VisitFields(pv::assets::FieldReader& f) {
  pv::render::ReadShaderField(f, "shader", shader);
  f("texture", texture)("tint", tint)("blendSrc", blendSrc)("blendDst", blendDst);
  f("transparency", transparency)("width", width);
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::VignetteRenderer, "VignetteRenderer");
