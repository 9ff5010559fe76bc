/*
 * Wraps the engine's scene loading, turning a SceneType into a scene name and a polled operation
 * into an awaitable task. An asynchronous load goes through three stages: reading with activation
 * held, release, and optionally waiting for the end. Errors are looked at last and thrown.
 */
#include "core/scene_loader.h"

#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/tasks/waits.h"

namespace palvex {

namespace {

// Progress at which a held load waits for its activation.
constexpr float kReadyToActivate = 0.9f;

pv::assets::SceneLoading& Loading() { return pv::Engine::Current().GetSubsystem<pv::assets::SceneLoading>(); }

}  // namespace

std::string SceneLoader::GetSceneNameByType(SceneType sceneType) {
  switch (sceneType) {
    case SceneType::Loading: return "Loading";
    case SceneType::Game: return "Game";
    case SceneType::Ui: return "Ui";
  }
  // Reached only by a value cast from outside the enumeration, such as SceneType(3).
  throw std::invalid_argument("SceneLoader::GetSceneNameByType(): no scene type " + std::to_string(int(sceneType)));
}

void SceneLoader::LoadScene(std::string_view name) { Loading().LoadScene(name, pv::assets::LoadSceneMode::Single); }

pv::Task<void> SceneLoader::LoadSceneAsync(SceneType sceneType, pv::assets::LoadSceneMode mode, bool waitFullLoading) {
  auto operation = Loading().LoadSceneAsync(GetSceneNameByType(sceneType), mode);
  // With activation held, progress stops at 0.9, so the loop below waits for that value and not
  // for 1.
  operation->SetAllowSceneActivation(false);
  // A load that fails while reading ends before it reaches the activation point.
  while (operation->progress() < kReadyToActivate && !operation->isDone()) co_await pv::NextFrame();
  operation->SetAllowSceneActivation(true);
  if (waitFullLoading) {
    while (!operation->isDone()) co_await pv::NextFrame();
  }
  // An error counts here only if it is already set, so a caller that must know of activation
  // errors passes waitFullLoading.
  if (!operation->error().empty()) {
    throw std::runtime_error("SceneLoader::LoadSceneAsync(): " + operation->sceneName() + ": " + operation->error());
  }
}

void SceneLoader::UnloadSceneAsync(SceneType sceneType) { Loading().UnloadSceneAsync(GetSceneNameByType(sceneType)); }

}  // namespace palvex
