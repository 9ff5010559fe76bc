// shading_look: a floor in a window with a few stamps painted into it and the vignette band over the
// screen's edges, written as a PNG to be looked at by eye. Not a test: it checks nothing.
// Run under a virtual display from the repository root:
//   xvfb-run -a -s "-screen 0 1080x1920x24" build/<preset>/tests/tech_art/shading/shading_look OUT.png [STAMPS]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/window_system.h"
#include "tech_art/shading/texture_renderer_test.h"
#include "tech_art/shading/vignette_renderer.h"

namespace {

// A soft round splat: white, its alpha falling off from the middle.
std::shared_ptr<pv::render::Texture> Splat(int size) {
  std::vector<std::uint8_t> rgba(size_t(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      float alpha = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
      std::uint8_t* p = &rgba[size_t((y * size + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = std::uint8_t(std::min(1.f, alpha * 2) * 255);
    }
  }
  return std::make_shared<pv::render::Texture>(size, size, std::move(rgba), "Splat");
}

}  // namespace

int main(int argc, char** argv) {
  int stampCount = 9;
  if ((argc != 2 && argc != 3) || (argc == 3 && std::sscanf(argv[2], "%d", &stampCount) != 1)) {
    std::fprintf(stderr, "usage: shading_look OUT.png [STAMPS]\n");
    return 2;
  }
  std::filesystem::path data = std::filesystem::temp_directory_path() / "shading_look";
  pv::Engine engine(pv::EngineConfig{.headless = false, .dataDirectory = data});
  std::string error;
  pv::render::WindowSystem* window = pv::render::WindowSystem::Install(engine, pv::render::WindowDesc{}, error);
  if (!window) {
    std::fprintf(stderr, "shading_look: no window: %s\n", error.c_str());
    return 1;
  }

  pv::SceneObject& eye = engine.CreateObject("Camera");
  eye.SetActive(false);
  eye.transform().SetLocalPosition({0, 9, -7});
  eye.transform().LookAt({0, 0, 0.5f});
  eye.AddComponent<pv::render::Camera>();
  auto& vignette = eye.AddComponent<palvex::tech_art::VignetteRenderer>();
  vignette.width = 0.12f;
  vignette.tint = {0.05f, 0.05f, 0.2f, 0.85f};
  eye.SetActive(true);

  pv::SceneObject& floor = engine.CreateObject("Floor");
  floor.SetActive(false);
  auto& renderer = floor.AddComponent<pv::render::MeshRenderer>(
      pv::render::shapes::Plane(), std::make_shared<pv::render::Material>(pv::render::Shader::Unlit()));
  auto& stamps = floor.AddComponent<palvex::tech_art::TextureRendererTest>();
  stamps.renderer = pv::HandleOf(renderer);
  stamps.rect = {-5, -5, 10, 10};
  stamps.resolution = 512;
  stamps.backgroundColor = {0.93f, 0.9f, 0.82f, 1};
  stamps.tex = Splat(64);
  floor.SetActive(true);

  engine.Run(2);
  const pv::Color colours[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.2f, 0.7f, 0.3f, 0.8f}};
  for (int i = 0; i < stampCount; ++i) {
    float angle = float(i) * 0.8f;
    stamps.pos = {std::cos(angle) * 0.4f * float(i), std::sin(angle) * 0.4f * float(i)};
    stamps.scale = 1.2f + 0.25f * float(i % 4);
    stamps.color = colours[i % 3];
    stamps.Stamp();
  }
  window->CaptureFrame(engine.time().frameCount + 1, argv[1]);
  engine.Run(2);
  std::printf("shading_look: %s\n", argv[1]);
  return window->captured() ? 0 : 1;
}
