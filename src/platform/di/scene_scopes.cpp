/*
 * Keeps a tree of scopes in step with scene loading: each scene scope is built under the project
 * scope or another scene's scope and recorded in scenes_. A scene must have its scope before
 * another can name it as parent, so parents precede their children in that list. The unloading
 * signal ends one scene's scope with its children; quitting or destruction ends everything.
 */
#include "platform/di/scene_scopes.h"

#include <algorithm>
#include <stdexcept>

#include "platform/di/installer.h"
#include "platform/engine/scene.h"

namespace pv::di {

SceneScopes::SceneScopes(Engine& engine)
    : engine_(engine),
      project_("project"),
      unloading_(engine.scenes().sceneUnloading, [this](Scene& scene) { EndSceneScope(scene); }),
      quitting_(engine.quitting, [this] { EndAll(); }) {}

SceneScopes::~SceneScopes() { EndAll(); }

void SceneScopes::BuildProject(std::span<Installer* const> installers) { project_.Build(installers); }

DiContainer& SceneScopes::BuildSceneScope(Scene& scene, std::string_view parentScene, std::span<Installer* const> extra) {
  if (!project_.built()) throw std::logic_error("SceneScopes::BuildSceneScope(): the project scope is not built yet");
  if (FindSceneScope(scene.name())) {
    throw std::logic_error("SceneScopes::BuildSceneScope(): the scene '" + scene.name() + "' already has a scope");
  }
  DiContainer* parent = &project_;
  if (!parentScene.empty()) {
    parent = FindSceneScope(parentScene);
    if (!parent) {
      throw std::logic_error("SceneScopes::BuildSceneScope(): the scene '" + scene.name() + "' names the parent scene '" +
                             std::string(parentScene) + "', which has no scope");
    }
  }
  std::vector<Installer*> installers;
  for (SceneObject* root : scene.GetRootObjects()) {
    for (InstallerComponent* installer : root->GetComponentsInChildren<InstallerComponent>(true)) installers.push_back(installer);
  }
  installers.insert(installers.end(), extra.begin(), extra.end());

  auto scope = std::make_unique<DiContainer>(scene.name(), parent);
  scope->SetHierarchy(scene);
  scope->Build(installers);  // a failure drops the half-built scope, which ends it
  // Recorded only once Build() has succeeded, so a failed build leaves no entry and
  // FindSceneScope() does not return this scope while its installers run.
  scenes_.push_back({scene.handle(), scene.name(), std::move(scope)});
  return *scenes_.back().scope;
}

DiContainer* SceneScopes::FindSceneScope(std::string_view sceneName) const {
  for (auto& entry : scenes_) {
    if (entry.sceneName == sceneName && entry.scope && !entry.scope->ended()) return entry.scope.get();
  }
  return nullptr;
}

void SceneScopes::EndSceneScope(const Scene& scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& entry) { return entry.scene.get() == &scene; });
  if (it == scenes_.end()) return;
  // Held locally so the parent outlives its children's entries: with B built under A, unloading A
  // ends both, and B's container is freed by the erase below before A's.
  std::unique_ptr<DiContainer> scope = std::move(it->scope);
  scenes_.erase(it);
  scope->End();
  // Scopes of scenes that named this one ended with it; drop their entries too.
  std::erase_if(scenes_, [](auto& entry) { return entry.scope->ended(); });
}

void SceneScopes::EndAll() {
  // Newest first, so children go before parents. When destruction follows quitting, the list is
  // already empty and ending the project scope again does nothing.
  while (!scenes_.empty()) {
    scenes_.back().scope->End();
    scenes_.pop_back();
  }
  project_.End();
}

}  // namespace pv::di
