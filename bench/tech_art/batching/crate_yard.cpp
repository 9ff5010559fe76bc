/*
 * Fills the active scene with a square grid of crates around the origin, a camera looking down on
 * it and a batcher on the crates' parent object. Angle, size and material follow from the crate's
 * index, so a given count builds the same yard each time. The batcher is returned initialised but
 * not yet run, which lets callers draw the yard unbatched or time Batch() alone.
 */
#include "crate_yard.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"

namespace palvex::bench {

tech_art::AreaBatcher& BuildCrateYard(pv::Engine& engine, int count) {
  pv::Scene& scene = engine.scenes().activeScene();
  // Rounded up so that every crate fits: 1000 gives a side of 32 and an extent of 35.2, with 8
  // crates in the last row.
  const int side = int(std::ceil(std::sqrt(double(count))));
  const float spacing = 1.1f, extent = float(side) * spacing;

  pv::SceneObject& camera = scene.CreateObject("Camera");
  camera.AddComponent<pv::render::Camera>();
  camera.transform().SetPosition({0, extent * 0.9f, -extent * 0.75f});
  camera.transform().LookAt({0, 0, extent * 0.05f});

  const pv::Color palette[] = {{0.85f, 0.55f, 0.3f, 1}, {0.45f, 0.7f, 0.4f, 1}, {0.35f, 0.55f, 0.85f, 1}, {0.8f, 0.75f, 0.4f, 1}};
  std::shared_ptr<pv::render::Material> materials[4];
  for (int m = 0; m < 4; ++m) {
    materials[m] = std::make_shared<pv::render::Material>(pv::render::Shader::Lit(), "Crate" + std::to_string(m));
    materials[m]->SetColor(palette[m]);
  }
  auto cube = pv::render::shapes::Cube();
  pv::SceneObject& area = scene.CreateObject("Area");
  for (int i = 0; i < count; ++i) {
    pv::SceneObject& crate = scene.CreateObject("Crate" + std::to_string(i), &area.transform());
    const int row = i / side, column = i % side;
    crate.transform().SetPosition({(float(column) + 0.5f) * spacing - extent / 2, 0.5f, (float(row) + 0.5f) * spacing - extent / 2});
    crate.transform().SetEulerAngles({0, float((i * 37) % 90), 0});
    crate.transform().SetLocalScale(pv::Vec3(0.5f + 0.4f * float((i * 53) % 7) / 6));
    // Adding the row shifts the materials from row to row; with a side of 32, i * 7 alone would
    // give each column a single material.
    crate.AddComponent<pv::render::MeshRenderer>(cube, materials[(i * 7 + row) % 4]);
  }
  auto& batcher = area.AddComponent<tech_art::AreaBatcher>();
  batcher.boundingBox = {extent, 4, extent};
  batcher.segmentCounts = {4, 1, 4};
  batcher.Init();
  return batcher;
}

}  // namespace palvex::bench
