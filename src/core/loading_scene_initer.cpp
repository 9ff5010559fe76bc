/*
 * Drives the loading screen as a coroutine that waits for two scene loads. The flow ends through
 * an event rather than in the coroutine: the last UpdateProgress starts the final fill, and the
 * bar's filled event then unloads the scene.
 */
#include "core/loading_scene_initer.h"

#include <vector>

#include "platform/tasks/when_all.h"

namespace palvex {

LoadingSceneIniter::LoadingSceneIniter(SceneLoader& sceneLoader, LoadingBarWidget& loadingBarWidget)
    : BaseSceneIniter(sceneLoader), loadingBarWidget(loadingBarWidget) {}

void LoadingSceneIniter::RunSceneFlow() { LoadGame(); }

pv::Task<void> LoadingSceneIniter::LoadGame() {
  // This copy lives in the coroutine frame, so it can still be read after the wait even if the
  // object itself is gone.
  std::shared_ptr<bool> alive = alive_;
  // Subscribed before any progress call, since a bar without an image raises the event at once.
  filledHandler_ = loadingBarWidget.OnProgressBarFilled.Subscribe([this] { UnloadCurrentScene(); });
  loadingBarWidget.UpdateProgress(0.9f);
  std::vector<pv::Task<void>> loads;
  loads.push_back(sceneLoader.LoadSceneAsync(SceneType::Game, pv::assets::LoadSceneMode::Additive, true));
  loads.push_back(sceneLoader.LoadSceneAsync(SceneType::Ui, pv::assets::LoadSceneMode::Additive, true));
  co_await pv::WhenAll(std::move(loads));
  if (!*alive) co_return;
  loadingBarWidget.UpdateProgress(1.0f);
}

void LoadingSceneIniter::UnloadCurrentScene() { sceneLoader.UnloadSceneAsync(SceneType::Loading); }

void LoadingSceneIniter::Dispose() {
  *alive_ = false;
  loadingBarWidget.OnProgressBarFilled.Unsubscribe(filledHandler_);
}

}  // namespace palvex
