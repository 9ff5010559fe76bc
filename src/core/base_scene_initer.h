// BaseSceneIniter: what each scene does first. Bound non-lazily in its scene's scope, it runs the
// scene's flow from the scope's initialise step. Depends on SceneLoader and platform/di.
#pragma once

#include "core/scene_loader.h"
#include "platform/di/lifecycle.h"

namespace palvex {

class BaseSceneIniter : public pv::di::IInitializable {
 public:
  explicit BaseSceneIniter(SceneLoader& sceneLoader) : sceneLoader(sceneLoader) {}

  void Initialize() override { RunSceneFlow(); }
  virtual void RunSceneFlow() = 0;

 protected:
  SceneLoader& sceneLoader;
};

}  // namespace palvex
