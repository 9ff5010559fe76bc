// An object template: a tree of scene objects loaded from a template file, instantiated into a
// scene through Content::Instantiate. Immutable once loaded; shared by every field that names it.
// Depends on object_tree.h.
#pragma once

#include <memory>
#include <string>

#include "platform/assets/object_tree.h"
#include "platform/assets/settings_asset.h"

namespace pv::assets {

class Template {
 public:
  const std::string& assetPath() const { return assetPath_; }
  const ObjectNode& root() const { return roots_.front(); }
  int objectCount() const;
  int componentCount() const;
  // False while the file is still being read (an instance of it there would contain itself).
  bool parsed() const { return parsed_; }

 private:
  friend class Content;
  std::string assetPath_;
  bool parsed_ = false;
  Json json_;                      // the component entries point into it
  std::vector<ObjectNode> roots_;  // exactly one
};

// A scene file: its objects, its installers (components the container turns into the scene's
// scope, and settings assets that install their fields) and the name of the scene whose scope is
// the parent of this one (empty: the project's).
class SceneAsset {
 public:
  // The object that carries the installers, the first root of a built scene that has any.
  static constexpr const char* kContextObjectName = "SceneContext";

  const std::string& name() const { return name_; }
  const std::string& assetPath() const { return assetPath_; }
  const std::string& parentScene() const { return parentScene_; }
  // The scene's root objects; when there are installers, the first is the context object.
  const std::vector<ObjectNode>& roots() const { return roots_; }
  bool hasInstallers() const { return hasInstallers_; }
  // Settings assets that are container installers, in file order.
  const std::vector<std::shared_ptr<SettingsAsset>>& settingsInstallers() const { return settingsInstallers_; }

 private:
  friend class Content;
  std::string name_;
  std::string assetPath_;
  std::string parentScene_;
  Json json_;
  std::vector<ObjectNode> roots_;
  bool hasInstallers_ = false;
  std::vector<std::shared_ptr<SettingsAsset>> settingsInstallers_;
};

}  // namespace pv::assets
