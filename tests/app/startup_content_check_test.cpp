// The start-up content check waits for the end of the first frame, then stops a game whose
// content has problems, logging each.
#include "app/startup_content_check.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/test_engine.h"
#include "platform/engine/log.h"

namespace palvex::app {
namespace {

class StartupContentCheckTest : public ::testing::Test {
 protected:
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((root.path() / path).parent_path());
    std::ofstream(root.path() / path) << text;
  }

  pv::testing::TestEngine engine;
  pv::testing::TempDir root;
};

TEST_F(StartupContentCheckTest, BrokenContentStopsTheGameAfterTheFirstFrame) {
  Write("project.json", R"({"scenes": ["Game"]})");
  Write("scenes/Game.json", R"({"kind": "scene", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  pv::assets::Content content(engine.engine(), root.path());
  StartupContentCheck check(engine.engine(), content);
  pv::LogCapture log;
  engine.Frames(5);
  EXPECT_TRUE(check.failed());
  EXPECT_EQ(engine->time().frameCount, 1);
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "palvex: scenes/Game.json: /objects/0/components/0/type: unknown component type 'Nope'"), 1);
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "palvex: not going on"), 1);
}

TEST_F(StartupContentCheckTest, SoundContentLetsTheGamePlayOn) {
  Write("project.json", R"({"scenes": ["Game"]})");
  Write("scenes/Game.json", R"({"kind": "scene", "objects": [{"name": "X"}]})");
  pv::assets::Content content(engine.engine(), root.path());
  StartupContentCheck check(engine.engine(), content);
  engine.Frames(5);
  EXPECT_FALSE(check.failed());
  EXPECT_EQ(engine->time().frameCount, 5);
}

}  // namespace
}  // namespace palvex::app
