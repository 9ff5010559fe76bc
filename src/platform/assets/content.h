// The content under one assets root: the project file, templates, settings assets, scene files
// and resources by path, each loaded once and cached; and instantiating templates into scenes.
// Every file is checked completely when it loads (its fields, types and references, by building it
// once into a scratch scene), so a loaded asset cannot fail half-way later; content known to have
// passed that check as a whole (MarkChecked) skips the scratch build. Failures throw a ContentError
// listing every problem as file, JSON path and message.
// Not thread-safe: content loads on the main thread. Depends on the engine core and SDL2.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/assets/content_error.h"
#include "platform/assets/project.h"
#include "platform/assets/resolver.h"
#include "platform/assets/settings_asset.h"
#include "platform/assets/template.h"
#include "platform/engine/engine.h"

namespace pv::assets {

struct InstantiateOptions {
  Scene* scene = nullptr;      // null: the parent's scene, else the engine's active scene
  Transform* parent = nullptr;
  // Called once the objects exist and their fields and references are set, before any of them is
  // awoken or enabled (the container injects here).
  std::function<void(SceneObject& root)> beforeActivation;
};

class Content : public Subsystem {
 public:
  static constexpr const char* kProjectFile = "project.json";

  Content(Engine& engine, std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  // project.json; loaded on first use.
  const Project& project();

  // By asset path relative to the root, e.g. "templates/Forklift.json".
  std::shared_ptr<const Template> LoadTemplate(std::string_view assetPath);
  std::shared_ptr<SettingsAsset> LoadSettings(std::string_view assetPath);
  template <typename T>
  std::shared_ptr<T> LoadSettings(std::string_view assetPath) {
    return Typed<T>(LoadSettings(assetPath), "Content::LoadSettings()");
  }
  // Scene files by scene name: "Game" is scenes/Game.json.
  std::shared_ptr<const SceneAsset> LoadScene(std::string_view name);
  static std::string SceneFile(std::string_view name);

  // Resources by path: "Common/GameRemoteSO" is resources/Common/GameRemoteSO.json, a template or a
  // settings file.
  static std::string ResourceFile(std::string_view path);
  std::shared_ptr<const Template> LoadTemplateResource(std::string_view path) { return LoadTemplate(ResourceFile(path)); }
  template <typename T>
  std::shared_ptr<T> LoadSettingsResource(std::string_view path) {
    return Typed<T>(LoadSettings(ResourceFile(path)), "Content::LoadSettingsResource()");
  }

  // Builds the template's objects, sets their fields and references, calls beforeActivation and
  // then activates the root as the file says. Returns the root.
  SceneObject& Instantiate(const Template& source, const InstantiateOptions& options = {});

  // Resolvers of named objects (sprites, materials, fonts) for fields of type std::shared_ptr<T>.
  // `kind` names them in messages ("sprite").
  template <typename T>
  void SetResolver(std::string kind, std::shared_ptr<Resolver<T>> resolver) {
    resolvers_[typeid(T)] = {std::move(kind), [resolver](std::string_view name, std::string& error) {
                               return std::static_pointer_cast<void>(resolver->Resolve(name, error));
                             }};
  }
  std::shared_ptr<void> ResolveNamed(std::type_index type, std::string_view name, std::string& error);

  // For content whose every file passed the check as the files now stand (the program knows it by
  // its stamp): files load without their scratch build, which would find nothing. A problem that
  // still got in (an edit the stamp cannot see) shows when the file is built for real. Never set
  // while validating.
  void MarkChecked() { checked_ = true; }
  bool checked() const { return checked_; }

  // Loads any content file and returns its kind ("template", "settings" or "scene").
  std::string Preload(std::string_view assetPath);
  // The normalised path of a content file, without loading it; throws ContentError when the path
  // leaves the assets folder or names no file.
  std::string ExistingFile(std::string_view assetPath) const;

  // Which kind of content file this is ("template", "settings", "scene"), or a problem.
  static std::string KindOf(const Json& json, const std::string& file, Problems& problems);

  // Builds scene objects into `scene`, held inactive; for scene loading.
  BuiltObjects Build(const std::vector<ObjectNode>& roots, Scene& scene, Transform* parent,
                     const std::string& file);

 private:
  struct Entry {
    std::string kind;
    std::shared_ptr<void> asset;  // set before the asset is checked, so cycles find it
    Problems problems;
  };
  template <typename T>
  static std::shared_ptr<T> Typed(std::shared_ptr<SettingsAsset> asset, const char* function) {
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) {
      const SettingsAsset& actual = *asset;
      throw std::logic_error(std::string(function) + ": '" + asset->assetPath() + "' is a " +
                             TypeName(typeid(actual)) + ", not a " + TypeName(typeid(T)));
    }
    return typed;
  }
  // Layer names of the project file, or the single default layer when there is none.
  const PhysicsLayers& layers();
  // Normalised asset path, or a problem when it leaves the root.
  std::string Normalise(std::string_view assetPath) const;
  // The cached asset of a file of that kind (empty: any), loaded when new; throws its problems.
  std::shared_ptr<void> Cached(std::string_view assetPath, std::string_view kind);
  // Reads the file and hands it to the loader of its kind.
  void LoadFileInto(const std::string& path, Entry& entry);
  void LoadTemplateInto(const std::string& path, Json json, Entry& entry);
  void LoadSettingsInto(const std::string& path, const Json& json, Entry& entry);
  void LoadSceneInto(const std::string& path, Json json, Entry& entry);
  // Builds into a throw-away scene, to find every problem a real build would meet.
  void CheckBuild(const std::vector<ObjectNode>& roots, const std::string& file, Problems& problems);

  Engine& engine_;
  std::filesystem::path root_;
  std::optional<Project> project_;
  Problems projectProblems_;
  std::unordered_map<std::string, Entry> cache_;
  bool checked_ = false;
  struct NamedResolver {
    std::string kind;
    std::function<std::shared_ptr<void>(std::string_view, std::string&)> resolve;
  };
  std::unordered_map<std::type_index, NamedResolver> resolvers_;
};

}  // namespace pv::assets
