// The page's inspector, for browser tests and for looking into a running page from the browser's
// console: Module.ccall('palvex_inspect', 'string', ['string'], ['WinWindow/Panel/NextButton'])
// tells whether the object at that path (in any loaded scene, or the persistent one) is shown, where it is on the canvas
// (0..1 from the top left: a UI element's middle, or a scene object's position through the main
// camera), its world position and the text of the first label under it. It only reads.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace {

pv::SceneObject* Find(pv::Engine& engine, const std::string& path) {
  for (pv::Scene* scene : engine.scenes().loadedScenes()) {
    if (pv::SceneObject* found = scene->Find(path)) return found;
  }
  return engine.scenes().persistentScene().Find(path);
}

nlohmann::json Inspect(const std::string& path) {
  pv::Engine* engine = pv::Engine::TryCurrent();
  pv::SceneObject* object = engine ? Find(*engine, path) : nullptr;
  if (!object) return {{"found", false}};
  nlohmann::json out = {{"found", true}, {"shown", object->activeInHierarchy()}};
  pv::Vec3 world = object->transform().position();
  out["position"] = {world.x, world.y, world.z};
  glm::vec2 screen = pv::render::RenderSystem::Get(*engine).screenSize();
  std::optional<pv::Vec2> point;
  if (auto* rect = object->GetComponent<pv::canvas::RectTransform>()) {
    point = rect->screenRect().center();
  } else if (pv::render::Camera* camera = pv::render::Camera::main(*engine)) {
    pv::Vec3 seen = camera->WorldToScreenPoint(world);
    if (seen.z > 0) point = pv::Vec2(seen.x, seen.y);
  }
  // The engine's screen is in pixels from the bottom left.
  if (point && screen.x > 0 && screen.y > 0) out["screen"] = {point->x / screen.x, 1 - point->y / screen.y};
  if (auto* label = object->GetComponentInChildren<pv::canvas::TextLabel>(true)) out["text"] = label->text();
  return out;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* palvex_inspect(const char* path) {
  static std::string answer;
  answer = Inspect(path ? path : "").dump();
  return answer.c_str();
}
