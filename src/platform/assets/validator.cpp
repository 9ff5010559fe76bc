/*
 * Checks a content folder in two passes: first every content file is preloaded, then the
 * registered checks run on those whose preload did not throw. Problems arrive as thrown
 * ContentErrors or through a CheckContext, and both kinds end in one list, where a shared set of
 * printed texts drops repeats. Template checks work on a tree built into a temporary scene, so
 * nothing they are handed may be kept after they return.
 */
#include "platform/assets/validator.h"

#include <algorithm>
#include <set>

#include "platform/engine/scene.h"

namespace pv::assets {

namespace {

// Sprite atlases describe their pictures in "<atlas>.atlas.json"; the sprite library reads those.
bool IsAtlasDescription(const std::filesystem::path& file) { return file.stem().extension() == ".atlas"; }

// Content files under the root, by path relative to it, sorted so that runs compare.
std::vector<std::string> ContentFiles(const std::filesystem::path& root) {
  std::vector<std::string> files;
  std::error_code error;
  // The error code makes a folder that cannot be opened or advanced end the walk instead of
  // throwing.
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // For "ui.atlas.json" the stem is "ui.atlas", whose own extension is ".atlas", so it is passed
    // over.
    if (!it->is_regular_file() || it->path().extension() != ".json" || IsAtlasDescription(it->path())) continue;
    std::string relative = it->path().lexically_relative(root).generic_string();
    // The project file is left out because ValidateContent reads it separately, through
    // content.project().
    if (relative != Content::kProjectFile) files.push_back(relative);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Two problems that print alike count as one, and the first keeps its place in the order.
void Collect(Problems& into, std::set<std::string>& seen, const Problems& problems) {
  for (const Problem& p : problems) {
    if (seen.insert(p.ToString()).second) into.push_back(p);
  }
}

// Only ContentError is turned into problems; any other exception passes through and ends the
// validation.
template <typename Load>
void Try(Problems& into, std::set<std::string>& seen, Load load) {
  try {
    load();
  } catch (const ContentError& e) {
    Collect(into, seen, e.problems());
  }
}

// Runs the registered checks on one file that loaded without problems.
void RunChecks(Content& content, const std::string& file, const std::string& kind, CheckContext& context) {
  const ContentChecks& checks = ContentChecks::Global();
  if (kind == "settings" && !checks.settingsChecks().empty()) {
    std::shared_ptr<SettingsAsset> asset = content.LoadSettings(file);
    for (const auto& check : checks.settingsChecks()) check(*asset, context);
  } else if (kind == "template") {
    // Picking the due checks first spares loading and building the template when none applies, as
    // in a quick pass with only thorough checks. The pointers lead into the registry, so no check
    // may register another while these run.
    std::vector<const ContentChecks::TemplateCheck*> due;
    for (const auto& entry : checks.templateChecks()) {
      if (entry.depth == CheckDepth::Quick || context.thorough()) due.push_back(&entry.check);
    }
    if (due.empty()) return;
    std::shared_ptr<const Template> source = content.LoadTemplate(file);
    // All due checks share one built tree, so a change one makes to it is seen by the next.
    context.WithBuilt(*source, [&](SceneObject& root) {
      for (const auto* check : due) (*check)(*source, root, context);
    });
  }
}

}  // namespace

void CheckContext::Report(std::string file, std::string jsonPath, std::string message) {
  problems_.push_back({std::move(file), std::move(jsonPath), std::move(message)});
}

// A ContentError thrown by the visitor is caught here as well as one from the build. When a
// template check throws one, the later checks are therefore skipped for that template, while
// problems already reported stay.
void CheckContext::WithBuilt(const Template& source, const std::function<void(SceneObject& root)>& visit) {
  Scene scratch("<check " + source.assetPath() + ">", Engine::Current());
  try {
    BuiltObjects built = content_.Build({source.root()}, scratch, nullptr, source.assetPath());
    visit(*built.roots.front());
  } catch (const ContentError& e) {
    problems_.insert(problems_.end(), e.problems().begin(), e.problems().end());
  }
}

// Climbs from the object to the root, putting each step in front: the first child of the root's
// second child gives "/children/0", then "/children/1/children/0". The root itself gives "/root".
// Indices match the file only while the built objects keep their order.
std::string CheckContext::PathOf(const SceneObject& root, const SceneObject& object) {
  std::string path;
  for (const SceneObject* o = &object; o != &root; o = o->parent()) {
    if (!o->parent()) throw std::logic_error("CheckContext::PathOf(): '" + object.name() + "' is not below '" + root.name() + "'");
    path = "/children/" + std::to_string(o->transform().GetSiblingIndex()) + path;
  }
  return "/root" + path;
}

std::string CheckContext::PathOf(const SceneObject& root, const Component& component) {
  const auto& components = component.sceneObject().components();
  auto it = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == &component; });
  return PathOf(root, component.sceneObject()) + "/components/" + std::to_string(it - components.begin());
}

// Being created on first use, the registry is ready for registrations that run during static
// initialisation, whatever order the .cpp files initialise in.
ContentChecks& ContentChecks::Global() {
  static ContentChecks checks;
  return checks;
}

Problems ValidateContent(Content& content, CheckDepth depth) {
  Problems problems;
  std::set<std::string> seen;
  if (!std::filesystem::is_directory(content.root())) {
    return {{content.root().string(), "", "expected an assets folder"}};
  }
  std::vector<std::string> scenes;
  // If the project file fails to load, the scene list stays empty and the missing-scene test below
  // adds nothing.
  Try(problems, seen, [&] { scenes = content.project().scenes; });

  std::vector<std::pair<std::string, std::string>> loaded;  // file and kind
  for (const std::string& file : ContentFiles(content.root())) {
    // An entry is added only once Preload returns, so a file that throws gets no checks.
    Try(problems, seen, [&] { loaded.emplace_back(file, content.Preload(file)); });
  }
  // Scenes of the build list without a file.
  for (size_t i = 0; i < scenes.size(); ++i) {
    if (!std::filesystem::is_regular_file(content.root() / Content::SceneFile(scenes[i]))) {
      // The path carries the list index, so a missing scene listed twice is reported twice.
      Collect(problems, seen, {{Content::kProjectFile, "/scenes/" + std::to_string(i),
                                "expected a scene file " + Content::SceneFile(scenes[i])}});
    }
  }
  for (const auto& [file, kind] : loaded) {
    // The context appends without looking for repeats, so each file's findings go into their own
    // list and pass through Collect afterwards.
    Problems found;
    CheckContext context(content, found, depth);
    try {
      RunChecks(content, file, kind, context);
    } catch (const ContentError& e) {
      found.insert(found.end(), e.problems().begin(), e.problems().end());
    }
    Collect(problems, seen, found);
  }
  return problems;
}

int RunValidator(Content& content, std::ostream& out, std::ostream& summary) {
  Problems problems = ValidateContent(content);
  for (const Problem& p : problems) out << p.ToString() << '\n';
  // The set counts each file once: three problems spread over two files read "3 problems in 2
  // files".
  std::set<std::string> files;
  for (const Problem& p : problems) files.insert(p.file);
  if (problems.empty()) {
    summary << "content under " << content.root().string() << ": no problems\n";
  } else {
    summary << "content under " << content.root().string() << ": " << problems.size() << " problem"
            << (problems.size() == 1 ? "" : "s") << " in " << files.size() << " file" << (files.size() == 1 ? "" : "s")
            << '\n';
  }
  return problems.empty() ? 0 : 1;
}

}  // namespace pv::assets
