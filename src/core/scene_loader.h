// SceneLoader: loads and unloads the game's scenes by SceneType through the engine's scene loading.
// Asynchronous loads hold the scene's activation until its file is read, then let it activate, so
// several scenes loaded side by side each activate as soon as they are ready. Holds no state.
// Depends on platform/assets (scene loading) and platform/tasks; reaches the scene loading of
// Engine::Current().
#pragma once

#include <string>
#include <string_view>

#include "core/scene_type.h"
#include "platform/assets/scene_loading.h"
#include "platform/tasks/task.h"

namespace palvex {

class SceneLoader {
 public:
  // "Loading", "Game" or "Ui".
  static std::string GetSceneNameByType(SceneType sceneType);

  // Loads the named scene replacing every loaded one; it is there from the next frame.
  void LoadScene(std::string_view name);

  // Loads the scene in `mode`; ends once it may activate, or with `waitFullLoading` once it has.
  // Fails when the scene cannot be loaded.
  pv::Task<void> LoadSceneAsync(SceneType sceneType, pv::assets::LoadSceneMode mode, bool waitFullLoading);

  // Starts unloading the scene; not awaited.
  void UnloadSceneAsync(SceneType sceneType);
};

}  // namespace palvex
