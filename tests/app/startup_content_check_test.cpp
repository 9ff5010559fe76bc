// The start-up content check waits for the end of the first frame, then stops a game whose
// content has problems, logging each; content that passed is not checked again until it changes.
#include "app/startup_content_check.h"

#include <gtest/gtest.h>

#include <fstream>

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
  };
  Start StartGame() {
    pv::Engine engine({.headless = true, .dataDirectory = data.path()});
    pv::assets::Content content(engine, root.path());
    StartupContentCheck check(engine, content);
    pv::LogCapture log;
    engine.Run(5);
    return {check.failed(), engine.time().frameCount, log.Count(pv::LogLevel::Error, "palvex: scenes/Game.json")};
  }

  pv::testing::TempDir root, data;
};

TEST_F(StartupContentCheckTest, BrokenContentStopsTheGameAfterTheFirstFrame) {
  Write("scenes/Game.json", kBrokenScene);
  pv::testing::TestEngine engine;
  pv::assets::Content content(engine.engine(), root.path());
  StartupContentCheck check(engine.engine(), content);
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
  EXPECT_TRUE(fs::exists(data.path() / StartupContentCheck::kStampFile));

  // The same size and time: taken as the content that passed, not read again.
  fs::path scene = root.path() / "scenes/Game.json";
  auto time = fs::last_write_time(scene);
  std::string broken = kBrokenScene;
  broken.resize(fs::file_size(scene), ' ');
  Write("scenes/Game.json", broken);
  fs::last_write_time(scene, time);
  EXPECT_FALSE(StartGame().failed);

  // An edit: checked again.
  fs::last_write_time(scene, time + std::chrono::seconds(1));
  Start edited = StartGame();
  EXPECT_TRUE(edited.failed);
  EXPECT_EQ(edited.errors, 1);
}

}  // namespace
}  // namespace palvex::app
