/*
 * Checks how the content folder is chosen from a working directory and the program's folder, using
 * real folders in a temporary tree. The fixture builds a tree with one valid content folder before
 * each test, and the tests add or remove folders to change which candidate qualifies. Both the
 * folder found and the ordered list of folders tried are checked.
 */
#include "app/content_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/test_engine.h"

namespace {

namespace fs = std::filesystem;
using palvex::app::FindContentFolder;

// A checkout: its content at the root, a program deep in its build folder, and a folder elsewhere.
class ContentFolderTest : public ::testing::Test {
 protected:
  ContentFolderTest() {
    fs::create_directories(root() / "assets");
    std::ofstream(root() / "assets" / "project.json") << "{}";
    fs::create_directories(program());
    fs::create_directories(elsewhere() / "assets");  // a folder of that name without the project file
  }
  fs::path root() const { return dir.path() / "checkout"; }
  fs::path program() const { return root() / "build" / "release" / "src" / "app"; }
  fs::path elsewhere() const { return dir.path() / "elsewhere"; }
  pv::testing::TempDir dir;
};

TEST_F(ContentFolderTest, TheWorkingDirectoryFirstThenBesideTheProgramOrAboveIt) {
  EXPECT_EQ(FindContentFolder(root(), program()).found, root() / "assets");
  EXPECT_EQ(FindContentFolder(program(), program()).found, root() / "assets") << "started in the build folder";
  EXPECT_EQ(FindContentFolder(elsewhere(), program()).found, root() / "assets") << "an assets folder without a project";
  fs::create_directories(program() / "assets");
  std::ofstream(program() / "assets" / "project.json") << "{}";
  EXPECT_EQ(FindContentFolder(elsewhere(), program()).found, program() / "assets") << "the nearest wins";
}

TEST_F(ContentFolderTest, NoneFoundListsEveryFolderTried) {
  fs::remove_all(root() / "assets");
  auto search = FindContentFolder(elsewhere(), program());
  EXPECT_TRUE(search.found.empty());
  // The program is four folders below the root, so entry 1 is its own folder, 2 to 4 are src,
  // release and build, and 5 is the root. The assertion stops the test before the indexing below
  // could run past a shorter list.
  ASSERT_GE(search.looked.size(), 6u);
  EXPECT_EQ(search.looked[0], elsewhere() / "assets");
  EXPECT_EQ(search.looked[1], program() / "assets");
  EXPECT_EQ(search.looked[5], root() / "assets");
  EXPECT_EQ(search.looked.back(), fs::path("/assets"));
  // With an empty program path there is nothing to climb from, so the working directory gives the
  // only entry.
  EXPECT_EQ(FindContentFolder(elsewhere(), {}).looked.size(), 1u) << "an unknown program folder";
}

}  // namespace
