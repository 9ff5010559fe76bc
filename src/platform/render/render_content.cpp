// Content names of the renderer's components and their fields. A mesh renderer in a file names a
// generated shape and either the colour of a lit material of its own or a material file, shared
// with every renderer that names it (so they can batch):
//   {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "color": "#FF6B6B"}}
//   {"type": "MeshRenderer", "fields": {"mesh": "Cube", "material": "materials/Crate.json"}}
#include <array>
#include <memory>

#include "platform/assets/registry.h"
#include "platform/render/camera.h"
#include "platform/render/material_asset.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_lighting.h"

namespace pv::render {
namespace {

// Count is not a shape: it sizes the mesh cache and stands for "no shape read" in
// ReadMeshRenderer.
enum class Shape { Cube, Sphere, Cylinder, Quad, Plane, Count };

}  // namespace
}  // namespace pv::render

// Specialised outside pv::render because C++ allows this only from a namespace that encloses
// pv::assets, and ahead of the readers so that their first use finds it.
template <>
struct pv::assets::EnumNames<pv::render::Shape> {
  using S = pv::render::Shape;
  static constexpr std::pair<S, std::string_view> values[] = {
      {S::Cube, "Cube"}, {S::Sphere, "Sphere"}, {S::Cylinder, "Cylinder"}, {S::Quad, "Quad"}, {S::Plane, "Plane"}};
};
template <>
struct pv::assets::EnumNames<pv::render::Projection> {
  using P = pv::render::Projection;
  static constexpr std::pair<P, std::string_view> values[] = {{P::Perspective, "Perspective"},
                                                              {P::Orthographic, "Orthographic"}};
};
template <>
struct pv::assets::EnumNames<pv::render::ClearMode> {
  using C = pv::render::ClearMode;
  static constexpr std::pair<C, std::string_view> values[] = {
      {C::Sky, "Sky"}, {C::Color, "Color"}, {C::DepthOnly, "DepthOnly"}, {C::Nothing, "Nothing"}};
};

namespace pv::render {
namespace {

// Renderers of one shape share its mesh while any of them lives.
std::shared_ptr<Mesh> SharedShape(Shape shape) {
  // Weak pointers, so the cache itself keeps no mesh alive: once the last owner is gone, lock()
  // yields null and the shape is built again. Count has no slot here, so callers must rule it out
  // first.
  static std::array<std::weak_ptr<Mesh>, size_t(Shape::Count)> shared;
  std::shared_ptr<Mesh> mesh = shared[size_t(shape)].lock();
  if (mesh) return mesh;
  switch (shape) {
    case Shape::Cube: mesh = shapes::Cube(); break;
    case Shape::Sphere: mesh = shapes::Sphere(); break;
    case Shape::Cylinder: mesh = shapes::Cylinder(); break;
    case Shape::Quad: mesh = shapes::Quad(); break;
    case Shape::Plane:
    case Shape::Count: mesh = shapes::Plane(); break;
  }
  shared[size_t(shape)] = mesh;
  return mesh;
}

void ReadCamera(Camera& c, assets::FieldReader& f) {
  Vec4 viewport(c.viewport.x, c.viewport.y, c.viewport.width, c.viewport.height);
  f("projection", c.projection)("fieldOfView", c.fieldOfView)("designAspect", c.designAspect);
  f("orthographicSize", c.orthographicSize);
  f("nearClip", c.nearClip)("farClip", c.farClip)("depth", c.depth)("viewport", viewport);
  f("clearMode", c.clearMode)("backgroundColor", c.backgroundColor)("skyTop", c.skyTop)("skyBottom", c.skyBottom);
  f("cullingMask", c.cullingMask);
  c.viewport = {viewport.x, viewport.y, viewport.z, viewport.w};
}

void ReadMeshRenderer(MeshRenderer& r, assets::FieldReader& f) {
  Shape shape = Shape::Count;
  f("mesh", shape);
  if (shape != Shape::Count) r.SetMesh(SharedShape(shape));
  std::shared_ptr<MaterialAsset> shared;
  f("material", shared);
  const Color unset{-1, -1, -1, -1};
  Color color = unset;
  f("color", color);
  if (shared && color != unset) return f.Fail("expected either a \"material\" or a \"color\", not both");
  if (shared) return r.SetMaterial(shared->material());
  // An override of other fields (of an instance in a scene) keeps the material there is.
  if (color == unset && r.material()) return;
  auto material = std::make_shared<Material>(Shader::Lit());
  material->SetColor(color == unset ? Color::White() : color);
  r.SetMaterial(std::move(material));
}

}  // namespace

PV_REGISTER_COMPONENT_WITH(Camera, "Camera", ReadCamera);
PV_REGISTER_COMPONENT_WITH(MeshRenderer, "MeshRenderer", ReadMeshRenderer);
PV_REGISTER_COMPONENT(SceneLighting, "SceneLighting");

}  // namespace pv::render
