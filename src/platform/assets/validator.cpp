#include "platform/assets/validator.h"

#include <algorithm>
#include <set>

namespace pv::assets {

namespace {

// Content files under the root, by path relative to it, sorted so that runs compare.
std::vector<std::string> ContentFiles(const std::filesystem::path& root) {
  std::vector<std::string> files;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::string relative = it->path().lexically_relative(root).generic_string();
    if (relative != Content::kProjectFile) files.push_back(relative);
  }
  std::sort(files.begin(), files.end());
  return files;
}

void Collect(Problems& into, std::set<std::string>& seen, const Problems& problems) {
  for (const Problem& p : problems) {
    if (seen.insert(p.ToString()).second) into.push_back(p);
  }
}

template <typename Load>
void Try(Problems& into, std::set<std::string>& seen, Load load) {
  try {
    load();
  } catch (const ContentError& e) {
    Collect(into, seen, e.problems());
  }
}

}  // namespace

Problems ValidateContent(Content& content) {
  Problems problems;
  std::set<std::string> seen;
  if (!std::filesystem::is_directory(content.root())) {
    return {{content.root().string(), "", "expected an assets folder"}};
  }
  std::vector<std::string> scenes;
  Try(problems, seen, [&] { scenes = content.project().scenes; });

  for (const std::string& file : ContentFiles(content.root())) {
    Try(problems, seen, [&] { content.Preload(file); });
  }
  // Scenes of the build list without a file.
  for (size_t i = 0; i < scenes.size(); ++i) {
    if (!std::filesystem::is_regular_file(content.root() / Content::SceneFile(scenes[i]))) {
      Collect(problems, seen, {{Content::kProjectFile, "/scenes/" + std::to_string(i),
                                "expected a scene file " + Content::SceneFile(scenes[i])}});
    }
  }
  return problems;
}

int RunValidator(Content& content, std::ostream& out, std::ostream& summary) {
  Problems problems = ValidateContent(content);
  for (const Problem& p : problems) out << p.ToString() << '\n';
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
