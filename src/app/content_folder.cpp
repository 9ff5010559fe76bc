/*
 * Tries candidate folders one at a time through one lambda, which records each new path and ends
 * the search at the first that qualifies.
 */
#include "app/content_folder.h"

#include <algorithm>
#include <system_error>

#include "platform/assets/content.h"

namespace palvex::app {

ContentSearch FindContentFolder(const std::filesystem::path& workingDirectory,
                                const std::filesystem::path& programDirectory) {
  ContentSearch search;
  auto tried = [&](const std::filesystem::path& folder) {
    // A folder met before has already failed, so it is neither checked nor listed twice.
    if (std::find(search.looked.begin(), search.looked.end(), folder) != search.looked.end()) return false;
    search.looked.push_back(folder);
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / pv::assets::Content::kProjectFile, error)) return false;
    search.found = folder;
    return true;
  };
  if (tried(workingDirectory / "assets")) return search;
  for (std::filesystem::path dir = programDirectory; !dir.empty(); dir = dir.parent_path()) {
    if (tried(dir / "assets")) return search;
    // The parent of "/" is "/" itself, so without this the loop would never end.
    if (dir == dir.parent_path()) break;  // the root
  }
  return search;
}

}  // namespace palvex::app
