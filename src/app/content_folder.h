// Where the game's content is when no --assets names it: "assets" in the working directory, else
// an "assets" folder beside the program or in a folder above it (a build folder sits inside the
// checkout, whose root holds the content). A folder counts only when it holds the project file.
// Depends on the content's project file name.
#pragma once

#include <filesystem>
#include <vector>

namespace palvex::app {

struct ContentSearch {
  std::filesystem::path found;                // empty when no folder qualified
  std::vector<std::filesystem::path> looked;  // every folder tried, in order
};

// `programDirectory` may be empty (unknown); then only the working directory is tried.
ContentSearch FindContentFolder(const std::filesystem::path& workingDirectory,
                                const std::filesystem::path& programDirectory);

}  // namespace palvex::app
