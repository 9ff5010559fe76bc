/*
 * Loads templates, settings and scenes from JSON files below one root folder and turns their
 * parsed object trees into scene objects. A typed load goes through the cache, which reads the
 * file, picks a loader by its "kind" and keeps the asset together with its problems. Loaders
 * collect problems in the cache entry instead of stopping at the first, and the cache throws them
 * together as one ContentError. Templates and scenes also get a trial build while loading, so
 * mistakes in components surface before real use. Instantiation builds objects inactive, lets the
 * caller prepare them, then activates them.
 */
#include "platform/assets/content.h"

#include <algorithm>

#include "platform/di/installer.h"
#include "platform/engine/scene_object.h"

namespace pv::assets {

namespace {
// Counts the node itself plus its whole subtree: a root with two leaf children gives 1 + 1 + 1 =
// 3.
int CountObjects(const ObjectNode& node) {
  int n = 1;
  for (const ObjectNode& child : node.children) n += CountObjects(child);
  return n;
}
int CountComponents(const ObjectNode& node) {
  int n = int(node.components.size());
  for (const ObjectNode& child : node.children) n += CountComponents(child);
  return n;
}
}  // namespace

int Template::objectCount() const { return CountObjects(root()); }
int Template::componentCount() const { return CountComponents(root()); }

Content::Content(Engine& engine, std::filesystem::path root) : engine_(engine), root_(std::move(root)) {}

// The problem list outlives the call and is tested each time, so a project that loaded with
// problems throws on later calls too, not just the first.
const Project& Content::project() {
  if (!project_) project_ = Project::Load(root_ / kProjectFile, kProjectFile, projectProblems_);
  ThrowIfAny(projectProblems_);
  return *project_;
}

// A missing project file is allowed and gives the default layers; a project file with problems
// makes this throw, and with it the template or scene load that asked.
const PhysicsLayers& Content::layers() {
  static const PhysicsLayers kDefault;
  if (!project_ && std::filesystem::exists(root_ / kProjectFile)) project();
  return project_ ? project_->physics : kDefault;
}

std::string Content::SceneFile(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

std::string Content::ResourceFile(std::string_view path) { return "resources/" + std::string(path) + ".json"; }

std::string Content::KindOf(const Json& json, const std::string& file, Problems& problems) {
  const Json* kind = json.is_object() && json.contains("kind") ? &json["kind"] : nullptr;
  if (kind && kind->is_string()) {
    const std::string& name = kind->get_ref<const std::string&>();
    if (name == "template" || name == "settings" || name == "scene") return name;
  }
  // A value that is not an object has no "kind" field to point at, so its problem is placed at the
  // document root. The empty result then matches no loader.
  problems.push_back({file, json.is_object() ? "/kind" : "",
                      "expected a content file with \"kind\": \"template\", \"settings\" or \"scene\""});
  return {};
}

// Works on the text alone, without touching the disk. The result is the cache key, so
// "a/../b.json" and "b.json" share one entry, while "../b.json" is refused.
std::string Content::Normalise(std::string_view assetPath) const {
  std::filesystem::path path = std::filesystem::path(assetPath).lexically_normal();
  std::string text = path.generic_string();
  if (path.is_absolute() || text.empty() || text.starts_with("..")) {
    throw ContentError({{std::string(assetPath), "", "expected a path inside the assets folder"}});
  }
  return text;
}

std::string Content::ExistingFile(std::string_view assetPath) const {
  std::string path = Normalise(assetPath);
  // With an error code the file test returns false instead of throwing, so a file system failure
  // also ends as a ContentError.
  std::error_code error;
  if (!std::filesystem::is_regular_file(root_ / path, error)) throw ContentError({{path, "", "no such file"}});
  return path;
}

std::shared_ptr<void> Content::Cached(std::string_view assetPath, std::string_view kind) {
  std::string path = Normalise(assetPath);
  // The entry goes in before loading starts. A file that refers back to itself, directly or
  // through others, therefore finds the entry and gets the partly loaded asset instead of
  // recursing forever.
  auto [it, inserted] = cache_.try_emplace(path);
  Entry& entry = it->second;  // references into the map survive rehashing while loading adds more
  if (inserted) {
    try {
      LoadFileInto(path, entry);
    } catch (const ContentError& e) {
      // Problems thrown while loading join those already collected, so a repeated request reports
      // the same failure without reading the file again.
      entry.problems.insert(entry.problems.end(), e.problems().begin(), e.problems().end());
    }
  }
  // An empty requested kind accepts any file, as Preload needs. An empty entry kind means the file
  // gave no valid one, so its own problems are thrown below rather than a mismatch. A mismatch is
  // not stored: the file stays usable under its real kind.
  if (!kind.empty() && !entry.kind.empty() && entry.kind != kind) {
    throw ContentError({{path, "/kind", "expected a " + std::string(kind) + " file, this is a " + entry.kind + " file"}});
  }
  ThrowIfAny(entry.problems);
  return entry.asset;
}

std::string Content::Preload(std::string_view assetPath) {
  Cached(assetPath, {});
  return cache_.at(Normalise(assetPath)).kind;
}

void Content::LoadFileInto(const std::string& path, Entry& entry) {
  std::optional<Json> json = LoadJson(root_ / path, path, entry.problems);
  if (!json) return;
  entry.kind = KindOf(*json, path, entry.problems);
  if (entry.kind == "template") {
    LoadTemplateInto(path, std::move(*json), entry);
  } else if (entry.kind == "settings") {
    LoadSettingsInto(path, *json, entry);
  } else if (entry.kind == "scene") {
    // Scenes are requested by bare name, so the path must be rebuildable from the stem:
    // "scenes/Level.json" passes, but "scenes/a/Level.json" rebuilds to "scenes/Level.json" and is
    // refused.
    if (path != SceneFile(std::filesystem::path(path).stem().string())) {
      entry.problems.push_back({path, "", "expected scene files in the folder scenes/"});
      return;
    }
    LoadSceneInto(path, std::move(*json), entry);
  }
}

std::shared_ptr<const Template> Content::LoadTemplate(std::string_view assetPath) {
  // The cast from void relies on the kind check in Cached and on the template loader storing
  // exactly this type.
  return std::static_pointer_cast<const Template>(
      Cached(assetPath, "template"));
}

std::shared_ptr<SettingsAsset> Content::LoadSettings(std::string_view assetPath) {
  return std::static_pointer_cast<SettingsAsset>(
      Cached(assetPath, "settings"));
}

std::shared_ptr<const SceneAsset> Content::LoadScene(std::string_view name) {
  return std::static_pointer_cast<const SceneAsset>(
      Cached(SceneFile(name), "scene"));
}

void Content::LoadTemplateInto(const std::string& path, Json json, Entry& entry) {
  auto loaded = std::make_shared<Template>();
  loaded->assetPath_ = path;
  loaded->json_ = std::move(json);
  // Stored before parsing, so a reference back to this file met while parsing finds a non-null
  // asset.
  entry.asset = loaded;

  ReadContext context{path, &entry.problems, this};
  FieldReader top(context, &loaded->json_, "");
  // The value was already used to choose the loader; it is taken here so that RejectUnknown does
  // not report the field.
  top.Take("kind");
  const Json* root = top.Take("root");
  top.RejectUnknown();
  if (!root) {
    entry.problems.push_back({path, "/root", "expected the template's root object"});
    return;
  }
  ParseObject(*root, "/root", context, layers(), loaded->roots_.emplace_back());
  loaded->parsed_ = true;
  CheckBuild(loaded->roots_, path, entry.problems);
}

void Content::LoadSettingsInto(const std::string& path, const Json& json, Entry& entry) {
  ReadContext context{path, &entry.problems, this};
  FieldReader top(context, &json, "");
  std::string type;
  top.Take("kind");
  top("type", type);
  const Json* fields = top.Take("fields");
  top.RejectUnknown();
  const SettingsTypes::Entry* settingsType = SettingsTypes::Global().Find(type);
  if (!settingsType) {
    entry.problems.push_back({path, "/type", type.empty() ? "expected a settings type name"
                                                          : "unknown settings type '" + type + "'"});
    return;
  }
  if (fields && !fields->is_object()) {
    entry.problems.push_back({path, "/fields", "expected an object of fields, found " + std::string(DescribeType(*fields))});
    return;
  }
  std::shared_ptr<SettingsAsset> asset = settingsType->create();
  asset->assetPath_ = path;
  // Stored as a SettingsAsset pointer, not as the concrete type, because LoadSettings casts the
  // void pointer back to exactly that. It is also set before the fields are read, so settings may
  // refer to each other in a circle.
  entry.asset = asset;
  FieldReader reader(context, fields, "/fields");
  settingsType->visit(*asset, reader);
  reader.RejectUnknown();
}

void Content::LoadSceneInto(const std::string& path, Json json, Entry& entry) {
  auto scene = std::make_shared<SceneAsset>();
  scene->name_ = std::filesystem::path(path).stem().string();
  scene->assetPath_ = path;
  scene->json_ = std::move(json);
  entry.asset = scene;

  ReadContext context{path, &entry.problems, this};
  FieldReader top(context, &scene->json_, "");
  top.Take("kind");
  top("parent", scene->parentScene_);
  std::vector<std::shared_ptr<SettingsAsset>> settingsInstallers;
  top("settingsInstallers", settingsInstallers);
  for (size_t i = 0; i < settingsInstallers.size(); ++i) {
    // An empty slot is skipped but still counted, so the index in a problem's path matches the
    // position in the list.
    if (!settingsInstallers[i]) continue;
    if (dynamic_cast<di::Installer*>(settingsInstallers[i].get())) {
      scene->settingsInstallers_.push_back(settingsInstallers[i]);
    } else {
      entry.problems.push_back({path, "/settingsInstallers/" + std::to_string(i),
                                "expected a settings asset that is an installer, '" + settingsInstallers[i]->assetPath() +
                                    "' is a " + TypeName(typeid(*settingsInstallers[i]))});
    }
  }
  const PhysicsLayers& sceneLayers = layers();
  // The file's installers are components without an object of their own. They are gathered on this
  // extra root, which is placed ahead of the file's objects and left out when there are no
  // installers.
  ObjectNode contextObject;
  contextObject.name = SceneAsset::kContextObjectName;
  top.ForEach("installers", [&](const Json& item, const std::string& at) {
    ParseComponent(item, at, context, contextObject.components.emplace_back());
  });
  scene->hasInstallers_ = !contextObject.components.empty();
  if (scene->hasInstallers_) scene->roots_.push_back(std::move(contextObject));
  top.ForEach("objects", [&](const Json& item, const std::string& at) {
    ParseObject(item, at, context, sceneLayers, scene->roots_.emplace_back());
  });
  top.RejectUnknown();
  const std::string& parent = scene->parentScene_;
  // The parent can be checked only against a loaded project, which the layers() call above has
  // loaded if its file exists. A scene naming itself is refused even though it is in the list.
  if (!parent.empty() && project_ &&
      (parent == scene->name_ || std::find(project_->scenes.begin(), project_->scenes.end(), parent) == project_->scenes.end())) {
    entry.problems.push_back({path, "/parent", "expected another scene of the project's scene list, found '" + parent + "'"});
  }
  CheckBuild(scene->roots_, path, entry.problems);
}

// Builds the objects in a temporary scene that ends with this call and never activates them; what
// matters is the problems the build adds to the file's list.
void Content::CheckBuild(const std::vector<ObjectNode>& roots, const std::string& file, Problems& problems) {
  if (checked_) return;
  Scene scratch("<check " + file + ">", engine_);
  ReadContext context{file, &problems, this};
  BuildObjects(roots, scratch, nullptr, context);
}

BuiltObjects Content::Build(const std::vector<ObjectNode>& roots, Scene& scene, Transform* parent,
                            const std::string& file) {
  Problems problems;
  ReadContext context{file, &problems, this};
  BuiltObjects built = BuildObjects(roots, scene, parent, context);
  if (!problems.empty()) {
    // All or nothing: roots already built are destroyed before throwing, so a failed build leaves
    // no partial objects in the caller's scene.
    for (SceneObject* root : built.roots) engine_.DestroyImmediate(*root);
    throw ContentError(std::move(problems));
  }
  return built;
}

SceneObject& Content::Instantiate(const Template& source, const InstantiateOptions& options) {
  Scene* scene = options.scene;
  // An explicit scene wins, then the parent's scene, then the active one.
  if (!scene) scene = options.parent ? options.parent->sceneObject().scene() : &engine_.scenes().activeScene();
  BuiltObjects built = Build(source.roots_, *scene, options.parent, source.assetPath());
  // Held as a handle because the callback may destroy the object; a plain reference could not
  // tell. The front root exists because a template that loaded without problems has exactly one.
  Handle<SceneObject> root = built.roots.front()->handle();
  if (options.beforeActivation) {
    try {
      options.beforeActivation(*root);
    } catch (...) {
      // A throwing callback must not leave an inactive object behind, so it is destroyed, if it
      // still exists, and the same exception continues.
      if (root) engine_.DestroyImmediate(*root);
      throw;
    }
  }
  if (!root) throw std::logic_error("Content::Instantiate(): beforeActivation destroyed the new object");
  built.Activate();
  return *root;
}

std::shared_ptr<void> Content::ResolveNamed(std::type_index type, std::string_view name, std::string& error) {
  auto it = resolvers_.find(type);
  if (it == resolvers_.end()) {
    error = "no resolver is installed for " + TypeName(type) + " names";
    return nullptr;
  }
  std::shared_ptr<void> found = it->second.resolve(name, error);
  // A resolver's own message is kept; the general "unknown" text is filled in only when it found
  // nothing and gave no reason.
  if (!found && error.empty()) error = "unknown " + it->second.kind + " '" + std::string(name) + "'";
  return found;
}

}  // namespace pv::assets
