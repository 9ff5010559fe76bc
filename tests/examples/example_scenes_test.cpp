// The example scenes of the two libraries, opened as `--scene NAME` opens them: each runs 300
// headless frames without an error and fits phone screens of every shape, and the ones that act on
// their own do what they show.
#include <gtest/gtest.h>

#include <string>

#include "common_modules/input_movement/player_movement_example.h"
#include "e2e/support/game_harness.h"
#include "e2e/support/layout_checks.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/render_system.h"
#include "tech_art/examples/batching_example.h"

namespace palvex::testing {
namespace {

HarnessOptions Opening(const char* scene) {
  HarnessOptions options;
  options.firstScene = scene;
  return options;
}

std::string Errors(const pv::LogCapture& log) {
  std::string text;
  for (const auto& record : log.records()) {
    if (record.level == pv::LogLevel::Error) text += record.message + "\n";
  }
  return text;
}

class ExampleSceneTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ExampleSceneTest, RunsThreeHundredFramesWithoutAnError) {
  pv::LogCapture log;
  GameHarness game(Opening(GetParam()));
  game.Frames(300);
  EXPECT_EQ(Errors(log), "");
  EXPECT_NE(game.engine().scenes().FindScene(GetParam()), nullptr);
}

TEST_P(ExampleSceneTest, FitsPhoneScreensOfEveryShape) {
  GameHarness game(Opening(GetParam()));
  game.Frames(5);
  for (glm::ivec2 size : kPhoneScreens) {
    SCOPED_TRACE(::testing::Message() << "screen " << size.x << " x " << size.y);
    pv::render::RenderSystem::Get(game.engine()).SetScreenSize(size, 1);
    ExpectFits(pv::canvas::CanvasSystem::Of(game.engine()));
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ExampleSceneTest,
                         ::testing::Values("RateUsExample", "ShopExample", "QuestsExample", "InputMovementExample",
                                           "GeometryExample", "BatchingExample", "BezierExample", "EyesExample",
                                           "ShadingExample"),
                         [](const auto& info) { return std::string(info.param); });

// A module's window opened in an example covers the example's header: its title is what a press
// there reaches, not the header drawn over it.
TEST(QuestsExampleTest, AnOpenedWindowIsInFrontOfTheExampleHeader) {
  GameHarness game(Opening("QuestsExample"));
  game.Frames(2);
  game.Tap("QuestExample/Canvas/Example/Achievements");
  game.Seconds(1);
  const char* window = "QuestExample/Canvas/AchievementsWindow";
  ASSERT_TRUE(game.IsShown(window));
  pv::Vec2 title = game.ScreenPoint("QuestExample/Canvas/AchievementsWindow/Root/Panel/Header");
  pv::SceneObject* hit = pv::canvas::CanvasSystem::Of(game.engine()).Raycast(title);
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->transform().IsChildOf(game.Get(window).transform())) << "reached " << hit->name();
}

// The yard is batched after its delay: the crates' own renderers are off, a few merged ones draw.
TEST(BatchingExampleTest, TheYardBatchesIntoFewerRenderersThanItHasCrates) {
  GameHarness game(Opening("BatchingExample"));
  game.Seconds(3);
  auto* example = game.Get("Yard").GetComponent<tech_art::BatchingExample>();
  ASSERT_NE(example, nullptr);
  ASSERT_TRUE(example->batcher && example->batcher->Batched());
  EXPECT_GT(example->unbatched().renderers, 800);
  EXPECT_LT(example->batched().renderers, 20);
  EXPECT_GT(example->batched().frames, 0);
}

// Dragging the mouse to the right steers the ball to the right, as a developer would try it.
TEST(InputMovementExampleTest, TheMouseSteersTheBall) {
  GameHarness game(Opening("InputMovementExample"));
  game.Frames(2);
  pv::SceneObject& player = game.Get("Player");
  pv::Vec3 start = player.transform().position();
  glm::ivec2 screen = pv::render::RenderSystem::Get(game.engine()).screenSize();
  pv::Vec2 at(float(screen.x) / 2, float(screen.y) / 2);
  pv::Input& input = game.engine().input();
  input.FeedMouseButton(true, at);
  game.Frames();
  for (int step = 0; step < 30; ++step) {
    at.x += 12;
    input.FeedMouseMove(at);
    game.Frames();
  }
  input.FeedMouseButton(false, at);
  game.Frames();
  pv::Vec3 moved = player.transform().position() - start;
  EXPECT_GT(moved.x, 1) << "moved by (" << moved.x << ", " << moved.z << ")";
  EXPECT_GT(moved.x, std::abs(moved.z));
}

void Tap(GameHarness& game, std::string_view path) {
  pv::Vec2 at = pv::canvas::RectOf(game.Get(path)).screenRect().center();
  game.engine().input().FeedMouseButton(true, at);
  game.Frames();
  game.engine().input().FeedMouseButton(false, at);
  game.Frames();
}

// Each button switches its effect off and on again, tapped as a player taps.
TEST(ShadingExampleTest, TheButtonsSwitchFogGradingAndVignette) {
  GameHarness game(Opening("ShadingExample"));
  game.Frames(5);
  pv::render::PropertySet& globals = pv::render::RenderSystem::Get(game.engine()).globals();
  ASSERT_TRUE(globals.IsKeywordEnabled("SCREENSPACE_FOG"));
  ASSERT_TRUE(globals.IsKeywordEnabled("LUT"));
  ASSERT_TRUE(game.IsShown("Main Camera/Vignette"));
  Tap(game, "Canvas/Fog");
  Tap(game, "Canvas/Lut");
  Tap(game, "Canvas/Vignette");
  EXPECT_FALSE(globals.IsKeywordEnabled("SCREENSPACE_FOG"));
  EXPECT_FALSE(globals.IsKeywordEnabled("LUT"));
  EXPECT_FALSE(game.IsShown("Main Camera/Vignette"));
  EXPECT_EQ(game.Label("Canvas/Lut"), "LUT OFF");
  Tap(game, "Canvas/Lut");
  EXPECT_TRUE(globals.IsKeywordEnabled("LUT"));
  EXPECT_NE(globals.GetTexture("_ColorGrade_LUT"), nullptr);
}

}  // namespace
}  // namespace palvex::testing
