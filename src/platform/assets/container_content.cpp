/*
 * Answers the container's requests for resources and template instances out of Content, and builds
 * a container scope whenever SceneLoading signals a built scene. Loading, caching and checking
 * stay in Content, whose ContentErrors pass through unchanged.
 */
#include "platform/assets/container_content.h"

#include "platform/di/installer.h"

namespace pv::assets {

std::shared_ptr<void> ContainerContent::LoadResource(std::string_view path, std::type_index type) {
  std::shared_ptr<SettingsAsset> asset = content_.LoadSettings(Content::ResourceFile(path));
  // The match is exact: an asset of a derived class is refused when its base class is asked for.
  if (std::type_index(typeid(*asset)) != type) {
    throw std::logic_error("ContainerContent::LoadResource(): the resource '" + std::string(path) + "' is a " +
                           TypeName(typeid(*asset)) + ", not a " + TypeName(type));
  }
  // The container casts to the exact type, so hand on the address of the whole object.
  return std::shared_ptr<void>(asset, dynamic_cast<void*>(asset.get()));
}

SceneObject& ContainerContent::Instantiate(std::string_view templatePath, Scene& scene, Transform* parent,
                                           const std::function<void(SceneObject& root)>& beforeActivation) {
  return content_.Instantiate(*content_.LoadTemplate(templatePath),
                              {.scene = &scene, .parent = parent, .beforeActivation = beforeActivation});
}

ScopedConnection BuildSceneScopesOnLoad(SceneLoading& loading, di::SceneScopes& scopes) {
  return ScopedConnection(loading.sceneBuilt, [&scopes](BuiltScene& built) {
    std::vector<di::Installer*> extra;
    // Scene loading kept only settings assets that passed this same cast, so no null pointer
    // reaches the scopes.
    for (auto& settings : built.asset.settingsInstallers()) extra.push_back(dynamic_cast<di::Installer*>(settings.get()));
    scopes.BuildSceneScope(built.scene, built.asset.parentScene(), extra);
  });
}

}  // namespace pv::assets
