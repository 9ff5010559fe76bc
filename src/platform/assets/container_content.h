// Content as the container's source: settings resources by path and template instances for
// bindings, and a scope for every scene content loading builds, made before the scene's objects
// wake. Park it in the engine as the subsystem di::ContentSource:
//   engine.AddSubsystem<di::ContentSource>(std::make_unique<ContainerContent>(content));
// Depends on Content, SceneLoading and the container's SceneScopes.
#pragma once

#include "platform/assets/content.h"
#include "platform/assets/scene_loading.h"
#include "platform/di/content_source.h"
#include "platform/di/scene_scopes.h"

namespace pv::assets {

class ContainerContent : public di::ContentSource {
 public:
  explicit ContainerContent(Content& content) : content_(content) {}

  std::shared_ptr<void> LoadResource(std::string_view path, std::type_index type) override;
  std::string TemplateResource(std::string_view path) override { return Content::ResourceFile(path); }
  SceneObject& Instantiate(std::string_view templatePath, Scene& scene, Transform* parent,
                           const std::function<void(SceneObject& root)>& beforeActivation) override;

 private:
  Content& content_;
};

// Builds the scope of each scene as it loads (a child of the scope of the scene its file names,
// else of the project scope) from its installer components and then its settings installers,
// before any of its objects is awoken. The scope ends with the scene.
ScopedConnection BuildSceneScopesOnLoad(SceneLoading& loading, di::SceneScopes& scopes);

}  // namespace pv::assets
