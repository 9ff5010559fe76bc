// SplashSceneIniter: the splash scene hands over to the loading scene, replacing itself.
// Depends on BaseSceneIniter.
#pragma once

#include "core/base_scene_initer.h"
#include "platform/di/inject.h"

namespace palvex {

class SplashSceneIniter : public BaseSceneIniter {
 public:
  using Inject = pv::di::Ctor<SceneLoader&>;
  using BaseSceneIniter::BaseSceneIniter;

  void RunSceneFlow() override { sceneLoader.LoadScene(SceneLoader::GetSceneNameByType(SceneType::Loading)); }
};

}  // namespace palvex
