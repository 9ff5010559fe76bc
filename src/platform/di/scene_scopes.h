// The scopes of the running program: the project scope (built once, lives until shutdown) and one
// scope per scene that has installers, a child of the project scope or of the scope of the scene
// it names. Content loading builds a scene's scope once the scene's objects exist and before they
// are awoken; the scope ends when the scene unloads, or at shutdown before any scene is destroyed.
// An engine subsystem: engine.AddSubsystem(std::make_unique<di::SceneScopes>(engine)).
// Depends on the container and the engine's scene manager.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/di/container.h"
#include "platform/di/installer.h"
#include "platform/engine/engine.h"

namespace pv::di {

class SceneScopes : public Subsystem {
 public:
  explicit SceneScopes(Engine& engine);
  // Ends the scene scopes, newest first, then the project scope.
  ~SceneScopes() override;

  DiContainer& project() { return project_; }
  // Builds the project scope from these installers; once, before any scene scope.
  void BuildProject(std::span<Installer* const> installers);

  // Builds the scope of `scene` from the installer components in it (inactive objects included, in
  // hierarchy order) and then `extra` (settings-asset installers the scene file lists). Its parent
  // is the scope of the scene named `parentScene`, or the project scope when that is empty; a named
  // scene without a scope is an error.
  DiContainer& BuildSceneScope(Scene& scene, std::string_view parentScene = {},
                               std::span<Installer* const> extra = {});
  // The scope of a loaded scene, or nullptr.
  DiContainer* FindSceneScope(std::string_view sceneName) const;

 private:
  struct SceneScope {
    Handle<Scene> scene;
    std::string sceneName;
    std::unique_ptr<DiContainer> scope;
  };
  void EndSceneScope(const Scene& scene);
  void EndAll();

  Engine& engine_;
  DiContainer project_;
  std::vector<SceneScope> scenes_;  // in order of building
  ScopedConnection unloading_;
  ScopedConnection quitting_;
};

}  // namespace pv::di
