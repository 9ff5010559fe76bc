// LoadingSceneIniter: the loading scene's flow. It creeps the bar to 90 %, loads the game scene and
// the UI scene additively side by side (the game scene first: the UI scene's scope is its child),
// runs the bar to 100 % once both are in, and unloads the loading scene when the bar is full.
// A failure in the flow goes to the log as an unhandled task error; nothing else reacts.
// Depends on BaseSceneIniter, LoadingBarWidget and platform/tasks.
#pragma once

#include <memory>

#include "core/base_scene_initer.h"
#include "core/loading_bar_widget.h"
#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"
#include "platform/tasks/task.h"

namespace palvex {

class LoadingSceneIniter : public BaseSceneIniter, public pv::di::IDisposable {
 public:
  using Inject = pv::di::Ctor<SceneLoader&, LoadingBarWidget&>;
  LoadingSceneIniter(SceneLoader& sceneLoader, LoadingBarWidget& loadingBarWidget);

  // Starts the flow and returns; the loads go on over the next frames.
  void RunSceneFlow() override;
  void UnloadCurrentScene();
  // Removes the unload from the bar's filled event.
  void Dispose() override;

 private:
  pv::Task<void> LoadGame();

  LoadingBarWidget& loadingBarWidget;  // of the same scene, which outlives this scope
  pv::ConnectionId filledHandler_ = 0;
  // Read by the flow after each wait: the scope may end while the scenes are still loading.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace palvex
