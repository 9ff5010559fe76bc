// Boxes and pallets on their own: the startup stack, serial numbers, moves and their kill-then-tween
// rule, the 0.6 s transfer and the finishing ripple with its haptics.
#include <gtest/gtest.h>

#include "common/content_folder.h"
#include "common/test_engine.h"
#include "game/minigames/sorting/box_factory.h"
#include "game/minigames/sorting/pallet_controller.h"
#include "platform/assets/container_content.h"
#include "platform/engine/scene_object.h"
#include "platform/sdk/haptics/haptics.h"

namespace palvex {
namespace {

class PalletTest : public ::testing::Test {
 protected:
  // The order matters: Content must exist before ContainerContent wraps it and before the settings
  // load, and the bindings must be in place before Build, since MakePallet resolves the factory
  // from the scope.
  explicit PalletTest(pv::EngineConfig config = {}) : engine(config) {
    auto& content = engine->AddSubsystem(std::make_unique<pv::assets::Content>(engine.engine(), pv::testing::ContentFolder()));
    engine->AddSubsystem<pv::di::ContentSource>(std::make_unique<pv::assets::ContainerContent>(content));
    boxes = content.LoadSettings<BoxContainer>("settings/sorting/BoxContainer.json");
    scope.Bind<BoxContainer>().FromInstance(*boxes);
    scope.Bind<BoxFactory>().AsSingle();
    scope.Build();
  }
  // The destructor body runs before any member is destroyed, so the scope ends while the pallets,
  // the settings and the engine still exist.
  ~PalletTest() override { scope.End(); }

  // Takes the startup boxes bottom first. The view's fields are filled before Initialize, which
  // builds the stack from them. The returned reference survives later calls, because the vector
  // may move its pointers but not the controllers they own.
  PalletController& MakePallet(std::array<BoxType, 4> startup, float x = 0) {
    pv::SceneObject& object = engine->CreateObject("Pallet");
    object.transform().SetLocalPosition({x, 0, 0});
    PalletView& view = object.AddComponent<PalletView>();
    // tuple_cat turns the array into a tuple, so its four entries can be assigned to the four
    // fields at once.
    std::tie(view.box1, view.box2, view.box3, view.box4) = std::tuple_cat(startup);
    pallets.push_back(std::make_unique<PalletController>(view, scope.Resolve<BoxFactory>()));
    pallets.back()->Initialize();
    return *pallets.back();
  }
  const std::vector<pv::sdk::Haptics::Played>& played() { return pv::sdk::Haptics::Get(engine.engine()).played(); }

  // Members are destroyed in reverse order, so the engine, which owns the scene objects the
  // controllers refer to, goes last.
  pv::testing::TestEngine engine;
  std::shared_ptr<BoxContainer> boxes;
  pv::di::DiContainer scope{"Sorting"};
  std::vector<std::unique_ptr<PalletController>> pallets;
};

constexpr BoxType R = BoxType::Red, G = BoxType::Green, B = BoxType::Blue, Y = BoxType::Yellow, _ = BoxType::None;

// The two blue boxes after the gap are never created and use up no number, so the next pallet
// starts at 2.
TEST_F(PalletTest, TheStartupStackStopsAtTheFirstGapAndBoxesAreNumberedAcrossPallets) {
  PalletController& gap = MakePallet({R, _, B, B});
  PalletController& two = MakePallet({G, Y, _, _}, 2);
  ASSERT_EQ(gap.boxes().size(), 1u);
  EXPECT_EQ(gap.boxes()[0]->Type(), R);
  EXPECT_EQ(gap.boxes()[0]->ID(), 1);
  ASSERT_EQ(two.boxes().size(), 2u);
  EXPECT_EQ(two.boxes()[0]->ID(), 2);
  EXPECT_EQ(two.boxes()[1]->ID(), 3);
  EXPECT_EQ(two.boxes()[1]->Position(), pv::Vec3(0, 0.55f, 0));  // in its slot at once, under the pallet
  EXPECT_EQ(two.boxes()[1]->view()->transform().parent(), &two.view()->transform());

  // The editor preview skips the gap and still draws what follows it.
  std::vector<PalletView::PreviewCube> preview = gap.view()->Preview();
  ASSERT_EQ(preview.size(), 3u);
  // The second cube is the blue one in slot 2, not slot 1: half a box plus two boxes gives 0.275 +
  // 1.1 = 1.375.
  EXPECT_FLOAT_EQ(preview[1].center.y, 0.55f * 0.5f + 0.55f * 2);
  EXPECT_EQ(preview[1].color, BoxController::TypeToColor(B));
}

TEST_F(PalletTest, CompleteNeedsFourOfOneColour) {
  EXPECT_TRUE(MakePallet({R, R, R, R}).IsComplete());
  PalletController& mixed = MakePallet({R, R, G, R});
  EXPECT_TRUE(mixed.IsFull());
  EXPECT_FALSE(mixed.IsComplete());
  PalletController& three = MakePallet({G, G, G, _});
  EXPECT_FALSE(three.IsFull());
  EXPECT_FALSE(three.IsComplete());
}

TEST_F(PalletTest, AMoveWithoutAnimationCallsBackBeforeTheBoxIsPlacedAndAMoveStopsTheLastOne) {
  PalletController& pallet = MakePallet({R, G, _, _});
  BoxController& top = *pallet.boxes().back();
  pv::Vec3 seen;
  // The callback still sees the old slot height of 0.55, and the new position is in force only
  // once Move returns.
  top.Move({0, 5, 0}, false, [&] { seen = top.Position(); }, 0.3f);
  EXPECT_EQ(seen, pv::Vec3(0, 0.55f, 0));
  EXPECT_EQ(top.Position(), pv::Vec3(0, 5, 0));

  bool lifted = false;
  pallet.Select([&] { lifted = true; });
  engine.Seconds(0.1);
  std::unique_ptr<BoxController> box = pallet.Pop();  // mid-lift: snaps to the hover height
  EXPECT_EQ(box->Position(), pv::Vec3(0, 2.2f, 0));
  // Long enough for a lift that survived Pop to finish and call back, which would show in both
  // checks below.
  engine.Seconds(0.5);
  EXPECT_FALSE(lifted);  // the killed lift never calls back
  EXPECT_EQ(box->Position(), pv::Vec3(0, 2.2f, 0));
}

TEST_F(PalletTest, SelectingAnEmptyPalletMovesNothingAndNeverCallsBack) {
  // The gap in the first slot ends the stack at once, so the three red boxes are ignored and the
  // pallet is empty.
  PalletController& empty = MakePallet({_, R, R, R});
  EXPECT_TRUE(empty.boxes().empty());
  bool called = false;
  empty.Select([&] { called = true; });
  empty.Deselect();
  engine.Seconds(1);
  EXPECT_FALSE(called);
}

TEST_F(PalletTest, APushSlidesAtHoverHeightThenDropsIntoTheSlot) {
  PalletController& from = MakePallet({R, G, _, _});
  PalletController& to = MakePallet({B, _, _, _}, 3);
  from.Select();
  // Lets the lift finish, so the box leaves from the hover height by itself and not through the
  // snap in Pop.
  engine.Seconds(0.35);
  std::unique_ptr<BoxController> box = from.Pop();
  // Taken before the pointer is moved into Push. The reference stays valid because the target
  // pallet then owns the same box.
  BoxController& moving = *box;
  int done = 0;
  to.Push(std::move(box), [&] { ++done; });
  EXPECT_EQ(moving.view()->transform().position(), pv::Vec3(0, 2.2f, 0));  // reparented without a jump
  engine.Seconds(0.32);
  EXPECT_NEAR(moving.view()->transform().position().x, 3, 1e-4);
  EXPECT_NEAR(moving.Position().y, 2.2f, 0.02);  // the drop has only just begun
  EXPECT_EQ(done, 0);
  // Brings the total to 0.62 s, just past the 0.6 s transfer, so the callback must have run
  // exactly once.
  engine.Seconds(0.3);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(moving.Position().y, 0.55f, 1e-5);
  EXPECT_EQ(to.boxes().size(), 2u);
  EXPECT_EQ(from.boxes().size(), 1u);
}

TEST_F(PalletTest, TheRippleLandsBottomUpWithALightHapticEach) {
  PalletController& pallet = MakePallet({R, R, R, _});
  double start = engine->time().time;
  pallet.FinishAnimation();
  engine.Seconds(0.2);
  // The top box rests at 1.1 and jumps to 2.1. At 0.2 s the jump is just over and no box has
  // landed.
  EXPECT_NEAR(pallet.boxes()[2]->Position().y, 0.55f * 2 + 1, 0.01);  // jumped a unit
  engine.Seconds(0.5);
  ASSERT_EQ(played().size(), 3u);
  const double expected[] = {0.4, 0.45, 0.5};  // the 0.2 s jump, then landings 0.2 s + 0.05 s apart
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(played()[i].type, pv::sdk::HapticType::LightImpact);
    // The tolerance of one and a half frames is 0.025 s, half the gap between landings, so one
    // landing cannot pass for its neighbour.
    EXPECT_NEAR(played()[i].time - start, expected[i], 1.5 / 60) << i;
    EXPECT_NEAR(pallet.boxes()[i]->Position().y, 0.55f * i, 1e-5);
  }
}

// At ten frames a second two landings fall into one frame, and the throttle drops the second.
class SlowFramePalletTest : public PalletTest {
 protected:
  // Steps 0.1 s a frame, while the landings are due 0.05 s apart.
  SlowFramePalletTest() : PalletTest({.headless = true, .headlessFrameTime = 0.1, .dataDirectory = {}, .applicationVersion = "0.1.0"}) {}
};

TEST_F(SlowFramePalletTest, TheThrottleDropsLandingsWithinOneFrame) {
  PalletController& pallet = MakePallet({R, R, R, _});
  pallet.FinishAnimation();
  engine.Seconds(1);
  // Bounds instead of an exact count: which landings share a frame depends on how 0.4, 0.45 and
  // 0.5 s fall on the 0.1 s steps, but three of them cannot all get a frame of their own.
  EXPECT_GE(played().size(), 1u);
  EXPECT_LT(played().size(), 3u);
}

}  // namespace
}  // namespace palvex
