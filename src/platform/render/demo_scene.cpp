/*
 * Fills a scene in code: one tagged camera, fog matched to its sky, a ground plane, a thin pad and
 * a spiral of pieces. The pieces share three meshes and six materials, so changing one of those
 * changes each piece that uses it.
 */
#include "platform/render/demo_scene.h"

#include <cmath>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/render_system.h"

namespace pv::render {

namespace {
std::shared_ptr<Material> Lit(Color color, std::string name) {
  auto material = std::make_shared<Material>(Shader::Lit(), std::move(name));
  material->SetColor(color);
  return material;
}
}  // namespace

void BuildDemoScene(Scene& scene, int meshes) {
  SceneObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 8, -14});
  cameraObject.transform().SetEulerAngles({24, 0, 0});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 55;
  // The far ground fades into the bottom of the sky, so there is no hard horizon.
  Environment& environment = RenderSystem::Get(scene.engine()).environment();
  // The fog belongs to the engine's render system, not to the scene. The default 14 pieces have
  // their centres less than 21 units from the camera, before it begins.
  environment.fog = {.enabled = true, .color = camera.skyBottom, .start = 22, .end = 60};

  SceneObject& ground = scene.CreateObject("Ground");
  ground.AddComponent<MeshRenderer>(shapes::Plane(120, 1), Lit({0.52f, 0.8f, 0.42f, 1}, "Grass"));
  SceneObject& pad = scene.CreateObject("Pad");
  // Centred at half its 0.1 height, the pad rests on the ground with its top at y = 0.1, the base
  // height of the pieces below.
  pad.transform().SetPosition({0, 0.05f, 0});
  pad.transform().SetLocalScale({8, 0.1f, 8});
  pad.AddComponent<MeshRenderer>(shapes::Cube(), Lit({0.95f, 0.84f, 0.66f, 1}, "Pad"));

  // The array may share the namespace's name: before "::" only namespaces and types are looked up.
  const std::shared_ptr<Mesh> shapes[] = {shapes::Cube(), shapes::Sphere(), shapes::Cylinder()};
  const Color palette[] = {{1, 0.42f, 0.42f, 1},  {1, 0.78f, 0.25f, 1}, {0.3f, 0.72f, 1, 1},
                           {0.6f, 0.45f, 0.95f, 1}, {0.25f, 0.85f, 0.65f, 1}, {1, 0.55f, 0.8f, 1}};
  std::shared_ptr<Material> materials[std::size(palette)];
  for (size_t i = 0; i < std::size(palette); ++i) materials[i] = Lit(palette[i], "Paint" + std::to_string(i));

  // A spiral of pieces from the centre outwards, each a little smaller.
  for (int i = 0; i < meshes; ++i) {
    // 2.4 radians is about 137.5 degrees, so successive pieces land on different sides.
    float angle = float(i) * 2.4f;
    // The square root keeps the spacing even as the spiral grows: radius 0.9 for piece 0, 3.32 for
    // piece 4.
    float radius = 0.9f + 0.55f * std::sqrt(float(i)) * 2.2f;
    // Without the floor, reached at piece 40, the size would hit zero at piece 65.
    float size = std::max(0.5f, 1.3f - 0.02f * float(i));
    SceneObject& piece = scene.CreateObject("Piece" + std::to_string(i));
    int shape = i % 3;
    float lift = shape == 2 ? size : size * 0.5f;  // the cylinder is twice as tall as it is wide
    piece.transform().SetPosition({radius * std::cos(angle), 0.1f + lift, radius * std::sin(angle) * 0.8f});
    piece.transform().SetEulerAngles({0, float(i) * 23.f, 0});
    piece.transform().SetLocalScale(Vec3(size));
    // Six is a multiple of three, so a colour always comes with the same shape: cubes get colours
    // 0 and 3.
    piece.AddComponent<MeshRenderer>(shapes[shape], materials[size_t(i) % std::size(palette)]);
  }
}

}  // namespace pv::render
