// The start-up content check waits for the end of the first frame, then stops a game whose
// content has problems, logging each; content with a stamp (the build's, or an earlier start's) is
// not checked again until it changes (seen by a file's size, time or path first, then its bytes).
#include "app/startup_content_check.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/content_stamp.h"
#include "common/test_engine.h"
#include "platform/engine/log.h"

namespace palvex::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBrokenScene = R"({"kind": "scene", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})";
constexpr const char* kSoundScene = R"({"kind": "scene", "objects": [{"name": "X"}]})";

class StartupContentCheckTest : public ::testing::Test {
 protected:
  StartupContentCheckTest() {
    Write("project.json", R"({"scenes": ["Game"]})");
    Write("scenes/Game.json", kSoundScene);
  }
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((root.path() / path).parent_path());
    std::ofstream(root.path() / path) << text;
  }
  // One start of the game on the content, its engine sharing the data directory of the others.
  struct Start {
    bool failed;
    std::int64_t frames;
    int errors;
    bool checkedBeforeLoading;  // the content's files load without their own check from the start
    bool checkedAfter;
  };
  Start StartGame() {
    pv::Engine engine({.headless = true, .dataDirectory = data.path()});
    pv::assets::Content content(engine, root.path());
    StartupContentCheck check(engine, content, shipped.path() / StartupContentCheck::kStampFile);
    bool checkedBeforeLoading = content.checked();
    pv::LogCapture log;
    engine.Run(5);
    return {check.failed(), engine.time().frameCount, log.Count(pv::LogLevel::Error, "palvex: scenes/Game.json"),
            checkedBeforeLoading, content.checked()};
  }

  pv::testing::TempDir root, data, shipped;
};

TEST_F(StartupContentCheckTest, BrokenContentStopsTheGameAfterTheFirstFrame) {
  Write("scenes/Game.json", kBrokenScene);
  pv::testing::TestEngine engine;
  pv::assets::Content content(engine.engine(), root.path());
  StartupContentCheck check(engine.engine(), content, shipped.path() / StartupContentCheck::kStampFile);
  pv::LogCapture log;
  engine.Frames(5);
  EXPECT_TRUE(check.failed());
  EXPECT_EQ(engine->time().frameCount, 1);
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "palvex: scenes/Game.json: /objects/0/components/0/type: unknown component type 'Nope'"), 1);
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "palvex: not going on"), 1);
}

TEST_F(StartupContentCheckTest, ContentThatPassedIsCheckedAgainOnlyOnceItChanges) {
  Start first = StartGame();
  EXPECT_FALSE(first.failed);
  EXPECT_EQ(first.frames, 5);
  EXPECT_FALSE(first.checkedBeforeLoading);
  EXPECT_TRUE(first.checkedAfter);
  EXPECT_TRUE(fs::exists(data.path() / StartupContentCheck::kStampFile));
  EXPECT_TRUE(StartGame().checkedBeforeLoading);

  // Files touched without a change (a fresh checkout) are not checked again; the stamp learns their
  // new times. An edit of the same size is seen by its time.
  fs::path scene = root.path() / "scenes/Game.json";
  fs::last_write_time(scene, fs::last_write_time(scene) + std::chrono::seconds(5));
  EXPECT_EQ(StartGame().errors, 0);
  std::optional<ContentStamp> relisted = ReadStamp(data.path() / StartupContentCheck::kStampFile);
  ASSERT_TRUE(relisted);
  EXPECT_EQ(relisted->listing, ContentListing(root.path()));
  std::string broken = kBrokenScene;
  broken.resize(fs::file_size(scene), ' ');
  Write("scenes/Game.json", broken);
  fs::last_write_time(scene, fs::last_write_time(scene) + std::chrono::seconds(10));
  Start edited = StartGame();
  EXPECT_TRUE(edited.failed);
  EXPECT_EQ(edited.errors, 1);
  EXPECT_FALSE(edited.checkedBeforeLoading);
  EXPECT_FALSE(edited.checkedAfter);
}

TEST_F(StartupContentCheckTest, TheBuildsStampSparesTheCheckOfTheContentItWasWrittenFor) {
  // Content the build checked (here a broken scene, to show that the start does not look again).
  Write("scenes/Game.json", kBrokenScene);
  ASSERT_TRUE(WriteStamp(shipped.path() / StartupContentCheck::kStampFile, StampOf(root.path())));
  EXPECT_FALSE(StartGame().failed);
  EXPECT_FALSE(fs::exists(data.path() / StartupContentCheck::kStampFile));

  Write("scenes/Extra.json", kSoundScene);  // a new file is an edit too
  EXPECT_TRUE(StartGame().failed);
}

}  // namespace
}  // namespace palvex::app
