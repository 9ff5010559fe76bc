// The loading game's real template, played through the pointer on a headless engine: each way a
// collect press can end, the lever's axis choice and return, and the three-step tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "game/levels/haptic_broker.h"
#include "autoplay/loading_pilot.h"
#include "autoplay/uneven_frames.h"
#include "loading_stage.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/engine/scene_object.h"
#include "platform/sdk/haptics/haptics.h"

namespace palvex {
namespace {

using testing::LoadingStage;

struct Outcome {
  const char* name;
  bool driveToShelf;
  std::function<bool(LoadingStage&)> forkAt;  // raise the fork until this holds (none: leave it down)
  bool win;
  const char* reason;
  double reportedAfter;  // seconds from the press
};

void PrintTo(const Outcome& outcome, std::ostream* out) { *out << outcome.name; }

class OutcomeTest : public ::testing::TestWithParam<Outcome> {};

TEST_P(OutcomeTest, TheCollectPressEndsTheGameOnceWithItsResult) {
  const Outcome& outcome = GetParam();
  LoadingStage stage;
  stage.storage.SkipTutorial();
  stage.Start();
  if (outcome.driveToShelf) stage.DriveToShelf();
  if (outcome.forkAt) stage.RaiseForkUntil([&] { return outcome.forkAt(stage); });

  stage.Press(stage.ButtonPoint());
  stage.engine.Seconds(0.1);
  EXPECT_EQ(stage.results, 0) << "the press alone does nothing";
  stage.Release();
  EXPECT_FALSE(stage.wheel().IsEnabled()) << "the controls freeze at the release";
  EXPECT_FALSE(stage.button().IsEnabled());

  stage.engine.Seconds(outcome.reportedAfter - 0.1);
  EXPECT_EQ(stage.results, 0) << "not before the forklift is done";
  stage.engine.Seconds(0.3);
  ASSERT_EQ(stage.results, 1);
  const MiniGameResult& result = *stage.result;
  EXPECT_EQ(result.Win, outcome.win);
  EXPECT_EQ(result.FailReason, outcome.reason);
  EXPECT_EQ(result.GameType, MiniGameType::LoadingForklift);
  EXPECT_EQ(result.ResultWindow,
            outcome.win ? "WinMiniGameWindowController" : "FailMiniGameWindowController");
  EXPECT_EQ(result.StepName, "loading_cargo");
  EXPECT_EQ(result.StepNumber, 0);
  EXPECT_EQ(result.CollectedItems, 10);
  EXPECT_EQ(result.MaxItems, 20);

  // Nothing more comes, and the button stays dead.
  stage.TapButton();
  stage.engine.Seconds(3);
  EXPECT_EQ(stage.results, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, OutcomeTest,
    ::testing::Values(
        // Fork to the rack (1 s), then back off 2 units at 3 a second.
        Outcome{"Shelved", true, [](LoadingStage& s) { return s.ForkHeight() > 1.5f; }, true, "", 1 + 2.0 / 3},
        // Fork to the rack (1 s), the collapse at once, the report 2 s later.
        Outcome{"TooHigh", true, [](LoadingStage& s) { return s.ForkHeight() > 2.2f; }, false, "fork_above_unloading_zone", 3},
        Outcome{"TooLow", true, nullptr, false, "fork_below_unloading_zone", 3},
        // Step back 1.25 in 0.42 s, lunge 1.5 in 0.5 s, then 1.5 s until the report.
        Outcome{"FarFromShelf", false, nullptr, false, "forklift_far_from_shelf", 0.42 + 0.5 + 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadingOutcomeTest, ShelvingLeavesTheLoadOnTheRackWhileTheForkliftBacksAway) {
  LoadingStage stage;
  stage.storage.SkipTutorial();
  stage.Start();
  stage.DriveToShelf();
  stage.RaiseForkUntil([&] { return stage.ForkHeight() > 1.5f; });
  ASSERT_TRUE(stage.forklift().ChekForkInCorrectState());
  float rackZ = stage.rack().transform().position().z;
  stage.TapButton();
  stage.engine.Seconds(2);
  ASSERT_EQ(stage.results, 1);
  EXPECT_EQ(stage.cargo().transform().parent(), &stage.rack().transform());
  EXPECT_NEAR(stage.forklift().transform().position().z, rackZ - 2.8f - 2, 1e-3) << "at the unloading distance, then 2 back";
  EXPECT_NEAR(stage.ForkHeight(), stage.rack().UnloadingPoint().position().y, 1e-3);
  const auto& played = pv::sdk::Haptics::Get(stage.engine.engine()).played();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back().type, pv::sdk::HapticType::LightImpact);
}

TEST(LoadingOutcomeTest, TheLungeStopsASafeDistanceFromTheRackFaceAndThrowsTheLoad) {
  LoadingStage stage;
  stage.storage.SkipTutorial();
  stage.Start();
  pv::Transform& fork = stage.forklift().fork->transform();
  float faceZ = stage.rack().FaceLimitPoint().position().z;
  ASSERT_LT(faceZ - fork.position().z, 3.2f) << "the face starts nearer than lunge + safe distance";
  stage.TapButton();
  stage.engine.Seconds(1.2);
  EXPECT_NEAR(faceZ - fork.position().z, 1.7f, 1e-3);
  for (const auto& body : stage.cargo().cargo) EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(stage.cargo().animator->enabled());
}

TEST(LoadingOutcomeTest, AHighForkTopplesTheRacksGoodsForwardWithAMediumImpact) {
  LoadingStage stage;
  stage.storage.SkipTutorial();
  stage.Start();
  stage.DriveToShelf();
  stage.RaiseForkUntil([&] { return stage.ForkHeight() > 2.2f; });
  pv::physics::Rigidbody& box = *stage.rack().boxes.front();
  stage.TapButton();
  stage.engine.Seconds(1.05);
  EXPECT_GT(glm::dot(box.velocity(), box.transform().forward()), 1) << "pushed along its forward axis";
  const auto& played = pv::sdk::Haptics::Get(stage.engine.engine()).played();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back().type, pv::sdk::HapticType::MediumImpact);
}

TEST(LoadingOutcomeTest, QuittingWhileTheRackCollapsesTearsDownWithoutAReport) {
  LoadingStage stage;
  stage.storage.SkipTutorial();
  stage.Start();
  stage.DriveToShelf();
  stage.TapButton();
  stage.engine.Seconds(1.5);  // the rack collapses; the load's 2 s wait runs
  stage.EndScopeThenDestroy();
  stage.engine.Seconds(3);
  EXPECT_EQ(stage.results, 0);
}

TEST(LeverTest, ADragFirstLeavesTheDeadZoneThenReportsOnlyItsAxisEveryFrameUntilRelease) {
  LoadingStage stage;
  stage.storage.SkipTutorial();
  stage.Start();
  SteeringWheel& wheel = stage.wheel();
  std::vector<float> sideways, vertical;
  pv::ScopedConnection h(wheel.OnHorizontalInput, [&](float x) { sideways.push_back(x); });
  pv::ScopedConnection v(wheel.OnVerticalInput, [&](float y) { vertical.push_back(y); });

  // 5 px right and 5 px up of 540 is 0.03 of each state: inside the dead zone, nothing is reported.
  stage.DragUntil({0.5f, 0.5f}, [] { return false; }, 10.0 / 60);
  EXPECT_TRUE(sideways.empty());
  EXPECT_TRUE(vertical.empty());
  // Further right, diagonally with equal deflections: the sideways axis wins, and dragging right
  // lowers its state.
  stage.DragUntil({0.5f, 0.5f}, [&] { return !sideways.empty(); }, 0.5);
  ASSERT_FALSE(sideways.empty());
  EXPECT_TRUE(wheel.IsAxisLocked());
  EXPECT_LT(sideways.back(), 0.45f);
  // Held still, the state is reported every frame; the vertical axis stays centred and silent.
  size_t before = sideways.size();
  stage.engine.Frames(5);
  EXPECT_EQ(sideways.size(), before + 5);
  EXPECT_EQ(sideways.back(), sideways[before - 1]);
  EXPECT_TRUE(vertical.empty());
  EXPECT_EQ(wheel.yParams.state, 0.5f);
  EXPECT_EQ(stage.forklift().XState(), 0) << "a state below 0.5 drives toward the right end, where it starts";

  // Release: the lever returns to neutral over resetSpeed (0.1 s) and takes no input meanwhile.
  stage.Release();
  EXPECT_TRUE(wheel.IsInputLocked());
  size_t atRelease = sideways.size();
  stage.DragUntil({-20, 0}, [] { return false; }, 3.0 / 60);
  EXPECT_EQ(sideways.size(), atRelease);
  stage.Release();
  stage.engine.Seconds(0.1);
  EXPECT_FALSE(wheel.IsInputLocked());
  EXPECT_EQ(wheel.xParams.state, 0.5f);
  EXPECT_EQ(wheel.yParams.state, 0.5f);

  // Up raises the y state and the fork with it.
  float forkBefore = stage.ForkHeight();
  stage.DragUntil({0, 10}, [&] { return vertical.size() > 10; }, 1);
  EXPECT_GT(vertical.back(), 0.55f);
  EXPECT_GT(stage.ForkHeight(), forkBefore);
}

// The lever measures a drag in screen widths: a seventh of the width is full deflection on a small
// and on a large screen alike, a thumb's short drag.
TEST(LeverTest, FullDeflectionIsTheSameShareOfTheScreenOnEverySize) {
  for (pv::Vec2 size : {pv::Vec2(540, 960), pv::Vec2(1080, 2340)}) {
    for (float share : {0.12f, 0.15f}) {
      LoadingStage stage;
      pv::render::RenderSystem::Get(stage.engine.engine()).SetScreenSize(glm::ivec2(size), 1);
      stage.storage.SkipTutorial();
      stage.Start();
      float reported = 0.5f;
      pv::ScopedConnection h(stage.wheel().OnHorizontalInput, [&](float x) { reported = x; });
      // A left drag in ten frames, as a thumb moves.
      stage.DragUntil({-size.x * share / 10, 0}, [] { return false; }, 10.0 / 60);
      stage.engine.Frames(1);
      if (share < 1 / 7.f) {
        EXPECT_LT(reported, 0.95f) << size.x << " px: full before a seventh of the width";
        EXPECT_GT(reported, 0.85f) << size.x << " px";
      } else {
        EXPECT_EQ(reported, 1) << size.x << " px: a seventh of the width is not full deflection";
      }
    }
  }
}

// The lever's guides: both axes while it is free, only the one a drag holds.
TEST(LeverTest, TheLeverShowsTheAxisItHolds) {
  LoadingStage stage;
  stage.storage.SkipTutorial();
  stage.Start();
  auto guides = [&] {
    return std::string(stage.Object("Camera/Panel/SteeringWheel/GuideX").activeSelf() ? "x" : "") +
           (stage.Object("Camera/Panel/SteeringWheel/GuideY").activeSelf() ? "y" : "");
  };
  EXPECT_EQ(guides(), "xy");
  stage.DragUntil({-4, 0}, [&] { return stage.wheel().IsAxisLocked(); }, 1);
  // Left, then up in the same gesture: the sideways axis is held, and shown alone.
  stage.DragUntil({0, 8}, [] { return false; }, 0.2);
  EXPECT_EQ(guides(), "x");
  stage.Release();
  stage.engine.Seconds(0.2);
  EXPECT_EQ(guides(), "xy");
  stage.DragUntil({0, 4}, [&] { return stage.wheel().IsAxisLocked() && !stage.wheel().xAngleEnabled; }, 1);
  stage.engine.Frames(1);
  EXPECT_EQ(guides(), "y");
}

// Out of the tutorial the rack's marks tell the right height: lit only while the fork is in the
// band the shelf takes the load in.
TEST(LoadingCueTest, TheRacksHeightMarksLightWhileTheForkIsInTheBand) {
  LoadingStage stage;
  stage.storage.SkipTutorial();
  stage.Start();
  auto lit = [&] { return stage.Object("Rack/HeightCue/InBand").activeSelf() && !stage.Object("Rack/HeightCue/OutOfBand").activeSelf(); };
  stage.DriveToShelf();
  EXPECT_FALSE(lit());
  stage.RaiseForkUntil([&] { return stage.ForkHeight() > 1.45f; });
  EXPECT_TRUE(stage.forklift().ChekForkInCorrectState());
  EXPECT_TRUE(lit());
  stage.RaiseForkUntil([&] { return stage.ForkHeight() > 2.1f; });
  EXPECT_FALSE(lit());
}

// A new player's first game without the hints, played with a person's timing (a quarter second
// to react to what they see, thumb-length drags): won well inside `seconds`. Under a real clock's
// uneven frames the lever and the forklift follow game time, so the game plays the same, and a drag
// of the thumb takes the same time.
void WinAFirstGameWithHumanTiming(bool unevenFrames, double seconds) {
  LoadingStage stage;
  stage.storage.SkipTutorial();
  LoadingForkliftMiniGame& game = stage.Start();
  std::optional<autoplay::UnevenFrames> uneven;
  if (unevenFrames) uneven.emplace(stage.engine.engine());
  autoplay::LoadingPilot pilot(stage.engine.engine(), game);
  double start = stage.engine->time().time;
  ASSERT_TRUE(pilot.Play(45));
  EXPECT_TRUE(stage.result->Win) << stage.result->FailReason;
  EXPECT_LT(stage.engine->time().time - start, seconds);
}

TEST(LoadingNewPlayerTest, AFirstGameWithoutHintsIsWonWithHumanTiming) { WinAFirstGameWithHumanTiming(false, 45); }

TEST(LoadingNewPlayerTest, UnevenFramesPlayTheSameGame) { WinAFirstGameWithHumanTiming(true, 20); }

// The camera shows the fork against the shelf: from behind, the mast and roof hide the load and the
// fork's height against the shelf is guesswork; seen from the side (at least 20° off the forklift's
// axis) with the load and the rack's marks on screen, it reads.
TEST(LoadingCueTest, TheCameraSeesTheLoadAgainstTheShelfFromTheSide) {
  LoadingStage stage;
  stage.storage.SkipTutorial();
  stage.Start();
  stage.DriveToShelf();
  stage.RaiseForkUntil([&] { return stage.forklift().ChekForkInCorrectState(); });
  auto* camera = stage.Object("Camera").GetComponent<pv::render::Camera>();
  glm::vec2 size = camera->targetSize();
  auto onScreen = [&](pv::Vec3 p) {
    pv::Vec3 s = camera->WorldToScreenPoint(p);
    return s.z > 0 && s.x > 0 && s.y > 0 && s.x < size.x && s.y < size.y;
  };
  pv::Vec3 load = stage.cargo().transform().position();
  EXPECT_TRUE(onScreen(load));
  for (const char* mark : {"Rack/HeightCue/InBand/Left", "Rack/HeightCue/InBand/Right"}) {
    EXPECT_TRUE(onScreen(stage.Object(mark).transform().position())) << mark;
  }
  pv::Vec3 sight = load - camera->transform().position(), axis = stage.forklift().transform().forward();
  float off = std::acos(glm::dot(glm::normalize(pv::Vec2(sight.x, sight.z)), glm::normalize(pv::Vec2(axis.x, axis.z)))) * pv::math::kRad2Deg;
  EXPECT_GT(off, 20) << "the camera looks at the load along the forklift's axis, from behind it";
}

// The whole forklift stays on screen, where it starts and at the rack, on a 16:9 phone and on a
// taller one (a taller screen must not cut its sides off).
TEST(LoadingFramingTest, TheForkliftStaysWhollyOnScreenOnEveryPhoneShape) {
  for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(540, 1170), glm::ivec2(720, 1280)}) {
    LoadingStage stage;
    pv::render::RenderSystem::Get(stage.engine.engine()).SetScreenSize(size, 1);
    stage.storage.SkipTutorial();
    stage.Start();
    auto* camera = stage.Object("Camera").GetComponent<pv::render::Camera>();
    auto expectWhollyOnScreen = [&](const char* moment) {
      // The outer corners of its wheels, its roof and the top of its mast.
      for (pv::Vec3 local : {pv::Vec3(-0.72f, 0.3f, -0.1f), pv::Vec3(0.72f, 0.3f, -0.1f), pv::Vec3(-0.72f, 0.3f, 1.55f),
                             pv::Vec3(0.72f, 0.3f, 1.55f), pv::Vec3(0, 2.05f, 0.75f), pv::Vec3(0, 2.82f, 1.66f)}) {
        pv::Vec3 s = camera->WorldToScreenPoint(stage.forklift().transform().TransformPoint(local));
        EXPECT_TRUE(s.z > 0 && s.x > 0 && s.y > 0 && s.x < size.x && s.y < size.y)
            << size.x << "x" << size.y << " " << moment << ": its point (" << local.x << ", " << local.z << ") is off screen";
      }
    };
    expectWhollyOnScreen("at the start");
    stage.DriveToShelf();
    stage.RaiseForkUntil([&] { return stage.forklift().ChekForkInCorrectState(); });
    expectWhollyOnScreen("at the rack");
  }
}

TEST(LeverTest, APressOnTheCollectButtonIsNotALeverDrag) {
  LoadingStage stage;
  stage.storage.SkipTutorial();
  stage.Start();
  int starts = 0;
  pv::ScopedConnection c(stage.wheel().OnInputStart, [&] { ++starts; });
  stage.TapButton();
  EXPECT_EQ(starts, 0);
}

TEST(LoadingTutorialTest, TheHintsLeadThroughDrivingLiftingAndThePress) {
  LoadingStage stage;
  stage.Start();
  EXPECT_TRUE(stage.Shown("Tutorial1"));
  EXPECT_FALSE(stage.Shown("Tutorial2"));
  stage.Press({270, 520});
  EXPECT_FALSE(stage.Shown("Tutorial1")) << "the first touch of the lever";
  EXPECT_TRUE(stage.storage.completed.count("horizontal_input"));
  stage.Release();
  stage.engine.Seconds(0.2);

  stage.DriveToShelf();
  EXPECT_TRUE(stage.Shown("Tutorial2")) << "the fork entered the zone";
  stage.Press({270, 520});
  EXPECT_FALSE(stage.Shown("Tutorial2"));
  EXPECT_TRUE(stage.storage.completed.count("vertical_input"));
  stage.Release();
  stage.engine.Seconds(0.2);

  stage.RaiseForkUntil([&] { return stage.Shown("Tutorial3"); });
  EXPECT_TRUE(stage.forklift().ChekForkInCorrectState());
  stage.TapButton();
  EXPECT_FALSE(stage.Shown("Tutorial3"));
  EXPECT_EQ(stage.storage.completed.size(), 3u);
}

TEST(LoadingTutorialTest, AFailedFirstGameResetsEveryStepEvenWhenAllWereDone) {
  {
    LoadingStage stage;
    stage.Start();
    stage.storage.SkipTutorial();  // done during the game: it still began as the tutorial level
    stage.TapButton();
    stage.engine.Seconds(3);
    ASSERT_EQ(stage.results, 1);
    EXPECT_FALSE(stage.result->Win);
    EXPECT_TRUE(stage.storage.completed.empty());
  }
  LoadingStage later;
  later.storage.completed = {"horizontal_input"};
  later.Start();
  EXPECT_FALSE(later.Shown("Tutorial1"));
  later.TapButton();
  later.engine.Seconds(3);
  // Not a tutorial level: the loss resets nothing (the press still completed its own step).
  EXPECT_EQ(later.storage.completed, (std::set<std::string>{"horizontal_input", "tap_input"}));
}

}  // namespace
}  // namespace palvex
