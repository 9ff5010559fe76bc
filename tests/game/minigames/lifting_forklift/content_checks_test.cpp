// The content validator on the lifting game: the shipped content passes; layouts it cannot lay
// out and machine references left unset are rejected with file, JSON path and message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/content_folder.h"
#include "common/test_engine.h"
#include "platform/assets/validator.h"

namespace palvex {
namespace {

namespace fs = std::filesystem;

// Runs the content validator over a throwaway copy of the shipped lifting template and settings.
// The constructor copies both folders into a temporary root and adds a one-scene project around
// them. Each test then leaves the copy alone, rewrites the settings or swaps a piece of template
// text, and compares the validator's messages with an exact list. Changes must be on disk before
// the validation call, which reads the folder as it stands.
class LiftingContentTest : public ::testing::Test {
 protected:
  LiftingContentTest() {
    for (const char* part : {"templates/lifting_forklift", "settings/lifting_forklift"}) {
      // A recursive copy creates the destination folder itself but not its parents, so "templates"
      // and "settings" must exist first.
      fs::create_directories((root.path() / part).parent_path());
      fs::copy(pv::testing::ContentFolder() / part, root.path() / part, fs::copy_options::recursive);
    }
    fs::create_directories(root.path() / "scenes");
    std::ofstream(root.path() / "project.json") << R"({"scenes": ["Game"], "physics": {"layers": ["Default", "UI"]}})";
    std::ofstream(root.path() / "scenes/Game.json") << R"({"kind": "scene"})";
  }
  void WriteLayouts(const std::string& layouts) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test validates it.
    std::ofstream(root.path() / kSettings) << R"({"kind": "settings", "type": "LiftingForkliftSettings", "fields": {"levels": [)" +
                                                  layouts + "]}}";
  }
  // Changes only the first match. The assertion stops a stale pattern from passing unnoticed, but
  // it leaves just this helper: the calling test runs on.
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::stringstream text;
    text << std::ifstream(root.path() / file).rdbuf();
    std::string s = text.str();
    ASSERT_NE(s.find(from), std::string::npos) << from;
    std::ofstream(root.path() / file) << s.replace(s.find(from), from.size(), to);
  }
  std::vector<std::string> Problems() {
    // New content for each call, so one test can rewrite a file and validate again.
    pv::assets::Content content(engine.engine(), root.path());
    std::vector<std::string> lines;
    for (const auto& p : pv::assets::ValidateContent(content)) lines.push_back(p.ToString());
    return lines;
  }

  static constexpr const char* kSettings = "settings/lifting_forklift/LiftingForkliftSettings.json";
  pv::testing::TestEngine engine;
  pv::testing::TempDir root;
};

TEST_F(LiftingContentTest, TheShippedContentPasses) { EXPECT_EQ(Problems(), std::vector<std::string>{}); }

TEST_F(LiftingContentTest, LayoutsThatCannotBeLaidOutAreRejected) {
  WriteLayouts("");
  const std::string settings = kSettings;
  EXPECT_THAT(Problems(), ::testing::ElementsAre(settings + ": /fields/levels: expected at least one layout"));

  // Layout 0 is valid and must stay unreported; 1 is empty, and 2 has six boxes for five
  // positions.
  WriteLayouts(R"({"boxes": [true]}, {"boxes": []}, {"boxes": [true, false, true, false, true, false]})");
  EXPECT_THAT(Problems(), ::testing::ElementsAre(settings + ": /fields/levels/1/boxes: expected at least one box",
                                                 settings + ": /fields/levels/2/boxes: expected at most 5 boxes (the positions of "
                                                            "'templates/lifting_forklift/LiftingForkliftMiniGame.json'), found 6"));
}

TEST_F(LiftingContentTest, UnsetMachineReferencesAreRejected) {
  Replace("templates/lifting_forklift/NormalBox.json", R"("preparationPoint": "@NormalBox/PreparationPoint")", R"("preparationPoint": null)");
  Replace("templates/lifting_forklift/LiftingForkliftMiniGame.json", R"("realFork": "@LiftingForkliftMiniGame/Forklift/RealFork")",
          R"("realFork": null)");
  // The expected order is not the order of the edits above. The 16 is the forklift's place among
  // the root's children, so reordering the shipped template changes this path.
  EXPECT_THAT(Problems(), ::testing::ElementsAre(
                              "templates/lifting_forklift/LiftingForkliftMiniGame.json: /root/children/16/components/0/fields/"
                              "realFork: expected a reference, the field is not set",
                              "templates/lifting_forklift/NormalBox.json: /root/components/0/fields/preparationPoint: "
                              "expected a reference, the field is not set"));
}

}  // namespace
}  // namespace palvex
