// An example game outside the Palvex tree: it links the installed package (every component of it),
// adds a component of its own (Spin), loads its one scene and runs it headless.
//   outside_game --assets DIR [--frames N] [--data-dir DIR]
// Exits 0 when the scene ran its frames with nothing logged as an error, every module's content
// types were linked in, and the game's own component turned on every frame.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/container_content.h"
#include "platform/assets/content.h"
#include "platform/assets/registry.h"
#include "platform/assets/scene_loading.h"
#include "platform/canvas/canvas_content.h"
#include "platform/di/scene_scopes.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/tween_system.h"
#include "spin.h"

namespace {

// One content type of each installed component: present only if the package linked it whole.
constexpr const char* kModuleTypes[] = {"Camera", "ShopView", "QuestModuleInstaller", "RateUsInstaller",
                                        "PlayerMovementExample", "PlaneGenerator", "BezierData", "EyesHandler"};

int Fail(const std::string& why) {
  std::fprintf(stderr, "outside_game: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path assets, dataDirectory;
  int frames = 300;
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    if (args[i] == "--assets") assets = args[i + 1];
    else if (args[i] == "--frames") frames = std::stoi(args[i + 1]);
    else if (args[i] == "--data-dir") dataDirectory = args[i + 1];
    else return Fail("unknown flag '" + args[i] + "'");
  }
  if (assets.empty()) return Fail("usage: outside_game --assets DIR [--frames N] [--data-dir DIR]");
  for (const char* type : kModuleTypes) {
    if (!pv::assets::ComponentTypes::Global().Find(type)) return Fail(std::string("no content type '") + type + "' linked");
  }

  pv::LogCapture log(/*quiet=*/false);
  pv::Engine engine({.headless = true, .dataDirectory = dataDirectory});
  auto& content = engine.AddSubsystem(std::make_unique<pv::assets::Content>(engine, assets));
  pv::canvas::UseContent(engine, content);
  pv::tasks::Attach(engine);
  pv::tween::Attach(engine);
  engine.AddSubsystem<pv::di::ContentSource>(std::make_unique<pv::assets::ContainerContent>(content));
  auto& scopes = engine.AddSubsystem(std::make_unique<pv::di::SceneScopes>(engine));
  auto& loading = engine.AddSubsystem(std::make_unique<pv::assets::SceneLoading>(engine, content));
  scopes.BuildProject({});  // nothing of the game's own to install project-wide
  pv::ScopedConnection scenesGetScopes = pv::assets::BuildSceneScopesOnLoad(loading, scopes);
  try {
    loading.LoadFirstScene("Yard");
  } catch (const std::exception& e) {
    return Fail(std::string("the scene cannot load: ") + e.what());
  }
  engine.Run(frames);

  pv::Scene* yard = engine.scenes().FindScene("Yard");
  if (!yard) return Fail("the scene 'Yard' is not loaded");
  pv::SceneObject* ground = yard->Find("Ground");
  pv::SceneObject* turntable = yard->Find("Turntable");
  auto* renderer = ground ? ground->GetComponent<pv::render::MeshRenderer>() : nullptr;
  if (!renderer || !renderer->mesh()) return Fail("the ground has no generated mesh");
  auto* spin = turntable ? turntable->GetComponent<outside::Spin>() : nullptr;
  if (!spin || spin->updates != frames) return Fail("the turntable did not turn on every frame");
  if (int errors = log.Count(pv::LogLevel::Error)) return Fail(std::to_string(errors) + " errors logged");
  std::printf("outside_game: %d frames of 'Yard', %d vertices in the ground, no error\n", frames,
              renderer->mesh()->vertexCount());
  return 0;
}
