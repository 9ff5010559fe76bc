// The content validator on sorting levels: the shipped content passes, and each kind of bad level
// is rejected with its file, JSON path and message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/content_folder.h"
#include "common/test_engine.h"
#include "platform/assets/validator.h"

namespace palvex {
namespace {

namespace fs = std::filesystem;

class SortingContentTest : public ::testing::Test {
 protected:
  // Works on a temporary copy of the sorting templates and settings, so tests can overwrite files
  // without touching the real content. The project file and the scene are minimal stand-alone ones
  // written here.
  SortingContentTest() {
    for (const char* part : {"templates/sorting", "settings/sorting"}) {
      // The recursive copy creates the last directory itself but not its missing parents.
      fs::create_directories((root.path() / part).parent_path());
      fs::copy(pv::testing::ContentFolder() / part, root.path() / part, fs::copy_options::recursive);
    }
    fs::create_directories(root.path() / "scenes");
    Write("project.json", R"({"scenes": ["Game"], "physics": {"layers": ["Default", "UI"]}})");
    Write("scenes/Game.json", R"({"kind": "scene"})");
  }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is on disk before a validator reads it; the directory must already exist.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root.path() / path) << text; }
  // A level file of these objects, listed alone in the level settings.
  void WriteLevel(const std::string& objects) {
    // The objects become the root's children in the order given, so the first one is
    // /root/children/0 in the expected messages. A second call overwrites the same file.
    Write("templates/sorting/levels/Bad.json", R"({"kind": "template", "root": {"name": "Bad", "components": [{"type": "SortingLevel"}], "children": [)" +
                                                   objects + "]}}");
    Write("settings/sorting/SortingMiniGameSettings.json",
          R"({"kind": "settings", "type": "SortingMiniGameSettings", "fields": {"levels": ["templates/sorting/levels/Bad.json"]}})");
  }
  // Each call validates through a new Content, so files rewritten between two calls are not judged
  // by what an earlier one had loaded. The default depth includes the search for a win.
  std::vector<std::string> Problems(pv::assets::CheckDepth depth = pv::assets::CheckDepth::Thorough) {
    pv::assets::Content content(engine.engine(), root.path());
    std::vector<std::string> lines;
    for (const auto& p : pv::assets::ValidateContent(content, depth)) lines.push_back(p.ToString());
    return lines;
  }

  pv::testing::TestEngine engine;
  pv::testing::TempDir root;
};

// A volume that passes: y runs from 1.25 - 1.55 = -0.30 to 1.25 + 1.55 = 2.80, past the required 0
// to 2.75, and x and z reach 0.65 where 0.50 is needed.
constexpr const char* kTapVolume = R"("center": [0, 1.25, 0], "size": [1.3, 3.1, 1.3])";
// A pallet with these box fields and, unless told otherwise, a box collider of these fields.
std::string Pallet(int id, const std::string& boxes, bool collider = true, const std::string& volume = kTapVolume) {
  // PalletView is component 0 and the collider component 1, which the expected paths rely on. With
  // no boxes the comma before them is left out too, so the JSON stays valid.
  return R"({"name": "P)" + std::to_string(id) + R"(", "components": [{"type": "PalletView", "fields": {"id": )" + std::to_string(id) +
         (boxes.empty() ? "" : ", " + boxes) + "}}" +
         (collider ? R"(, {"type": "BoxCollider", "fields": {)" + volume + "}}" : "") + "]}";
}
std::string Hint(int id) {
  return R"({"name": "H)" + std::to_string(id) + R"(", "components": [{"type": "SortingTutorial", "fields": {"id": )" +
         std::to_string(id) + "}}]}";
}
const std::string kFile = "templates/sorting/levels/Bad.json: ";

// Runs at thorough depth, so this also requires that each shipped level in the settings can be
// won.
TEST_F(SortingContentTest, TheShippedLevelsPass) { EXPECT_EQ(Problems(), std::vector<std::string>{}); }

TEST_F(SortingContentTest, BadLevelsAreRejectedWithFilePathAndMessage) {
  const std::string red2 = R"("box1": "Red", "box2": "Red")", green2 = R"("box1": "Green", "box2": "Green")";
  // Pairs the children of a level with one complete line the validator must report. A repeated id
  // is reported at its second holder: with three pallets and hints 1, 2, 2, 4, the second hint 2
  // is child 5. The collider cases fail for different reasons: a height of 2.6 around y 1 ends at
  // 2.30, short of 2.75, while a width of 0.8 reaches only 0.40 of the 0.50 needed in x.
  struct Case {
    std::string objects;
    std::string problem;
  } cases[] = {
      {Pallet(1, R"("box1": "Red", "box2": "Red", "box3": "Red", "box4": "Red", "box5": "Red")") + "," + Pallet(2, ""),
       kFile + "/root/children/0/components/0/fields/box5: unknown field 'box5'"},
      {"", kFile + "/root: expected at least one pallet (PalletView) in the level"},
      {Pallet(1, red2) + "," + Pallet(1, green2) + "," + Pallet(3, ""),
       kFile + "/root/children/1/components/0/fields/id: pallet id 1 is used twice in the level"},
      {Pallet(1, red2) + "," + Pallet(2, green2, false) + "," + Pallet(3, ""),
       kFile + "/root/children/1: expected a collider on the pallet's object, taps find pallets by ray cast"},
      // Short of the lifted box's top (2.75), and narrower than a box.
      {Pallet(1, red2, true, R"("center": [0, 1, 0], "size": [1.3, 2.6, 1.3])") + "," + Pallet(2, green2) + "," + Pallet(3, ""),
       kFile + "/root/children/0/components/1: expected the collider to cover the stack and the lifted box (x and z within ±0.50, y 0 to 2.75), it spans y -0.30 to 2.30"},
      {Pallet(1, red2) + "," + Pallet(2, green2, true, R"("center": [0, 1.25, 0], "size": [0.8, 3.1, 1.3])") + "," + Pallet(3, ""),
       kFile + "/root/children/1/components/1: expected the collider to cover the stack and the lifted box (x and z within ±0.50, y 0 to 2.75), it spans y -0.30 to 2.80"},
      {Pallet(1, R"("box1": "Red", "box2": "Green", "box3": "Red", "box4": "Green")") + "," +
           Pallet(2, R"("box1": "Green", "box2": "Red", "box3": "Green", "box4": "Red")"),
       kFile + "/root: the level cannot be won"},
      {Pallet(1, red2) + "," + Pallet(2, green2) + "," + Pallet(3, "") + "," + Hint(1) + "," + Hint(2) + "," + Hint(2) + "," + Hint(4),
       kFile + "/root/children/5/components/0/fields/id: tutorial id 2 is used twice in the level"},
      {Pallet(1, red2) + "," + Pallet(2, "") + "," + Pallet(3, "") + "," + Hint(1) + "," + Hint(2) + "," + Hint(3) + "," + Hint(4),
       kFile + "/root: the tutorial's guided move 2→3 is not a legal move"},
  };
  for (const Case& c : cases) {
    WriteLevel(c.objects);
    std::vector<std::string> problems = Problems();
    // The line only has to be among those found. Two boxes of a colour cannot complete a pallet,
    // so several of these levels could draw another complaint as well.
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
        << c.problem << "\nfound:\n" << ::testing::PrintToString(problems);
  }
}

// The quick pass guards every start of the game: it finds broken levels but leaves the search for
// a win to the thorough pass.
TEST_F(SortingContentTest, TheQuickPassSkipsOnlyTheSearchForAWin) {
  // Both pallets hold four boxes of mixed colours, so no move is possible and the level is lost
  // from the start. Its structure is otherwise valid, which is why the quick pass reports nothing.
  WriteLevel(Pallet(1, R"("box1": "Red", "box2": "Green", "box3": "Red", "box4": "Green")") + "," +
             Pallet(2, R"("box1": "Green", "box2": "Red", "box3": "Green", "box4": "Red")"));
  EXPECT_EQ(Problems(pv::assets::CheckDepth::Quick), std::vector<std::string>{});
  EXPECT_EQ(Problems(), std::vector<std::string>{kFile + "/root: the level cannot be won"});

  // A repeated id needs no search, so the quick pass must find it. The whole list is compared
  // here, so an extra complaint, such as one about winning, would fail the test.
  WriteLevel(Pallet(1, R"("box1": "Red", "box2": "Red")") + "," + Pallet(1, R"("box1": "Green", "box2": "Green")"));
  EXPECT_EQ(Problems(pv::assets::CheckDepth::Quick),
            std::vector<std::string>{kFile + "/root/children/1/components/0/fields/id: pallet id 1 is used twice in the level"});
}

TEST_F(SortingContentTest, AColourWithoutATemplateAndAnEmptyLevelListAreRejected) {
  // Leaves only the red and green templates, so a blue box has nothing to be made from.
  Write("settings/sorting/BoxContainer.json",
        R"({"kind": "settings", "type": "BoxContainer", "fields": {"boxes": ["templates/sorting/BoxRed.json", "templates/sorting/BoxGreen.json"]}})");
  // Two full pallets of one colour and an empty one can be won by moving a box out and back, so
  // the missing template is the only thing wrong and the number of problems can be exact.
  WriteLevel(Pallet(1, R"("box1": "Red", "box2": "Red", "box3": "Red", "box4": "Red")") + "," +
             Pallet(2, R"("box1": "Blue", "box2": "Blue", "box3": "Blue", "box4": "Blue")") + "," + Pallet(3, ""));
  std::vector<std::string> problems = Problems();
  ASSERT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);  // one for each blue box
  EXPECT_EQ(problems[0], kFile + "/root/children/1/components/0/fields/box1: no box template has the colour Blue in "
                                 "settings/sorting/BoxContainer.json");

  // Bad.json is still on disk with its blue boxes, yet only the empty list may be reported: a
  // level counts through the settings that list it.
  Write("settings/sorting/SortingMiniGameSettings.json", R"({"kind": "settings", "type": "SortingMiniGameSettings", "fields": {"levels": []}})");
  EXPECT_EQ(Problems(), std::vector<std::string>{"settings/sorting/SortingMiniGameSettings.json: /fields/levels: expected at least one level"});
}

}  // namespace
}  // namespace palvex
