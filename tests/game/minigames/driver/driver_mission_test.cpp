// The driver mini-game played through its real template and the panel's pointer input: the win,
// the two losses, the tutorial hints, and the layouts by sub-level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver_stage.h"
#include "game/levels/steps_counter.h"
#include "game/minigames/driver/bomb.h"
#include "game/minigames/driver/cargo.h"
#include "platform/assets/validator.h"
#include "platform/engine/scene_object.h"

namespace palvex::driver::testing {
namespace {

int MarkedSteps(DriverStage& stage) {
  int marked = 0;
  // Each dot adds 1 when checked; an empty entry is tested first and adds 0.
  for (const auto& dot : stage.Object("Panel/Progress").GetComponent<StepsCounter>()->checkers()) marked += dot && dot->isChecked();
  return marked;
}

// The position on the ground, without the height. The second component of the result is the
// world's z, which is also the form DriveTo takes its target in.
pv::Vec2 XZ(pv::SceneObject& object) {
  pv::Vec3 p = object.transform().position();
  return {p.x, p.z};
}

TEST(DriverMission, ThePlayerTakesTheCargoToTheTruckAndWinsTwoSecondsAfterSettingItDown) {
  DriverStage stage;
  stage.storage.SkipTutorial();
  stage.Start(1);
  // The arrow points to the next goal: the loading zone first, then the truck once the cargo is
  // picked up. The progress dots follow the same steps, with 0, 1 and 2 marked in the course of
  // this test.
  EXPECT_TRUE(stage.Shown("LoadingZone/Arrow"));
  EXPECT_FALSE(stage.Shown("Truck/Arrow"));
  EXPECT_EQ(MarkedSteps(stage), 0);

  ASSERT_TRUE(stage.PickUpCargo());
  EXPECT_EQ(MarkedSteps(stage), 1);
  EXPECT_FALSE(stage.Shown("LoadingZone/Arrow"));
  EXPECT_TRUE(stage.Shown("Truck/Arrow"));
  EXPECT_EQ(stage.vibrations(), 1);

  stage.TapFork();
  // The fork takes time to travel; after 0.6 s it has reached its upper height of 1.7.
  stage.Wait(0.6);
  EXPECT_FLOAT_EQ(stage.ForkHeight(), 1.7f);
  ASSERT_TRUE(stage.CarryCargoToTruck());

  // Set down: the cargo stays in the truck, the fork is at 1.5, the loader backs out for a second
  // whatever the stick says, and the controls are off.
  EXPECT_FLOAT_EQ(stage.ForkHeight(), 1.5f);
  // The cargo now hangs under the game and no longer under the loader, so it does not move along
  // when the loader backs out.
  EXPECT_EQ(stage.Object("Cargo").GetComponent<Cargo>()->transform().parent(), &stage.Game().transform());
  EXPECT_TRUE(stage.Shown("Cargo/VfxWin"));
  EXPECT_FALSE(stage.Joystick().interactable());
  EXPECT_FALSE(stage.ForkButton().interactable());
  EXPECT_FALSE(stage.Shown("Truck/Arrow"));
  EXPECT_EQ(MarkedSteps(stage), 2);
  // Full forward on the stick, to show that it is ignored: half a second later the wheels are
  // still driven backwards at -720. After 1.1 s the backing has ended and the target is above
  // that.
  stage.Stick(0, 1);
  stage.Wait(0.5);
  EXPECT_EQ(stage.Loader().Wheels().front()->motor().targetVelocity, -720);
  stage.Wait(0.6);
  EXPECT_GT(stage.Loader().Wheels().front()->motor().targetVelocity, -720);
  stage.ReleaseStick();

  stage.Wait(0.65);  // 1.8 s after the set-down
  EXPECT_EQ(stage.results, 0);
  EXPECT_TRUE(stage.Shown("Panel"));
  // The waits since the set-down add up to 0.5 + 0.6 + 0.65 + 0.4 = 2.15 s, just past the two
  // seconds after which the win is reported.
  stage.Wait(0.4);
  // Has to stop the test on failure, because the result is dereferenced right after it.
  ASSERT_EQ(stage.results, 1);
  const MiniGameResult& r = *stage.result;
  EXPECT_TRUE(r.Win);
  EXPECT_EQ(r.GameType, MiniGameType::Driver);
  EXPECT_EQ(r.StepName, "load_cargo_to_truck");
  EXPECT_EQ(r.StepNumber, 0);
  EXPECT_EQ(r.FailReason, "");
  EXPECT_EQ(r.CollectedItems, 0);
  EXPECT_EQ(r.MaxItems, 100);
  EXPECT_EQ(r.ResultWindow, "WinMiniGameWindowController");
  EXPECT_FALSE(stage.Shown("Panel"));  // the result window opens over a clear screen
  EXPECT_EQ(stage.Game().Result()->Win, true);
}

TEST(DriverMission, ABombWhileCarryingLosesOnceAndTippingAfterwardsReportsNothingNew) {
  DriverStage stage;
  stage.storage.SkipTutorial();
  stage.Start(1);
  ASSERT_TRUE(stage.PickUpCargo());
  Bomb& bomb = *stage.Object("Bombs/Bomb3").GetComponent<Bomb>();
  // A bomb that has gone off is no longer interactable, which serves as the sign of the hit. The
  // assertion after the drive keeps the later checks from running on a bomb that was missed.
  stage.DriveTo(XZ(bomb.sceneObject()), 0.5f, 15, 0.8f, [&] { return !bomb.interactable(); });
  ASSERT_FALSE(bomb.interactable());
  // Only the bomb's model is hidden; the bomb object itself stays active, since its effect is a
  // child and has to be seen.
  EXPECT_FALSE(stage.Shown("Bombs/Bomb3/Model"));
  EXPECT_TRUE(stage.Shown("Bombs/Bomb3/Vfx"));
  EXPECT_FALSE(stage.Shown("Loader/LowWeight"));
  EXPECT_FALSE(stage.Shown("Loader/WheelFrontLeft"));
  EXPECT_FALSE(stage.Joystick().interactable());
  EXPECT_EQ(stage.results, 0);

  // The loss is reported about a second after the blast: no result yet above, exactly one after
  // 1.05 s.
  stage.Wait(1.05);
  ASSERT_EQ(stage.results, 1);
  EXPECT_FALSE(stage.result->Win);
  // The step is the one the player was in when the loss came. The cargo was already on the fork
  // here; a loss before the pick-up names "pick_up_cargo" instead.
  EXPECT_EQ(stage.result->StepName, "load_cargo_to_truck");
  EXPECT_EQ(stage.result->FailReason, "bomb_contact");
  EXPECT_EQ(stage.result->ResultWindow, "FailMiniGameWindowController");

  // Wherever the blast threw it, the loader now lies on its roof: nothing more is reported.
  stage.Loader().transform().SetPositionAndRotation({0, 3, 0}, pv::math::Euler(0, 0, 180));
  // Much longer than the one-second delay of a report, so a second loss from the roof would have
  // arrived by now.
  stage.Wait(3);
  EXPECT_EQ(stage.results, 1);
}

TEST(DriverMission, TippingOntoTheRoofLosesASecondLater) {
  DriverStage stage;
  stage.storage.SkipTutorial();
  stage.Start(1);
  // Tipping is what the roof sensor notices; the loader is laid on its side here.
  stage.Loader().transform().SetPositionAndRotation({0, 1.5f, -14}, pv::math::Euler(0, 0, 90));
  // The sensor needs some physics steps to notice, so this polls for up to 2 s. The joystick going
  // dead marks the moment of the loss, and the second until the report is counted from there.
  ASSERT_TRUE(stage.RunUntil([&] { return !stage.Joystick().interactable(); }, 2));
  EXPECT_FALSE(stage.Shown("Loader/WheelFrontRight"));
  EXPECT_EQ(stage.results, 0);
  stage.Wait(1.05);
  ASSERT_EQ(stage.results, 1);
  EXPECT_EQ(stage.result->StepName, "pick_up_cargo");
  EXPECT_EQ(stage.result->FailReason, "loader_fell_on_side");
}

TEST(DriverMission, ANewPlayerSeesEachHintWhenItIsDue) {
  DriverStage stage;
  // The tutorial is not skipped here, so the storage starts with no hint completed and the exact
  // set further down can be compared.
  stage.Start(1);
  EXPECT_TRUE(stage.Shown("Panel/HintJoystick"));
  stage.Stick(0, 0.5f);
  stage.Wait(0.1);
  EXPECT_FALSE(stage.Shown("Panel/HintJoystick"));
  // The pallet is near and the fork already down: that hint is done without being shown.
  EXPECT_EQ(stage.storage.completed, (std::set<std::string>{"drive_by_mark", "fork_down"}));
  EXPECT_FALSE(stage.Shown("Panel/HintForkDown"));
  stage.ReleaseStick();

  ASSERT_TRUE(stage.PickUpCargo());
  EXPECT_TRUE(stage.Shown("Panel/HintToTruck"));
  // Near the truck with the fork down: the truck hint is done, the fork-up hint shows.
  stage.DriveTo({2.5f, 2}, 1.0f);
  EXPECT_FALSE(stage.Shown("Panel/HintToTruck"));
  EXPECT_TRUE(stage.storage.completed.count("move_to_truck"));
  EXPECT_TRUE(stage.Shown("Panel/HintForkUp"));
  EXPECT_FALSE(stage.storage.completed.count("fork_up"));
  stage.TapFork();
  // The tap itself completes the hint. It is checked before any wait, while the fork is still on
  // its way up.
  EXPECT_FALSE(stage.Shown("Panel/HintForkUp"));
  EXPECT_TRUE(stage.storage.completed.count("fork_up"));
  stage.Wait(0.6);
  EXPECT_FLOAT_EQ(stage.ForkHeight(), 1.7f);
}

TEST(DriverMission, RaisingTheForkBeforeThePalletShowsTheForkDownHint) {
  DriverStage stage;
  stage.storage.SkipTutorial();
  // Every hint counts as done except this one, so it is the only one that can appear.
  stage.storage.completed.erase("fork_down");
  stage.Start(2);  // far from the pallet
  // Raises the fork while the pallet is still far away. Coming near the pallet with the fork up is
  // what makes the hint due.
  stage.TapFork();
  stage.Wait(0.6);
  pv::Vec2 pallet = XZ(stage.Object("LoadingZone"));
  stage.DriveTo(pallet, 9.5f);
  stage.Wait(0.1);
  EXPECT_TRUE(stage.Shown("Panel/HintForkDown"));
  // The same button toggles the fork, so the second tap lowers it again, to 0.4 after the wait
  // below. The hint goes at the tap, not when the fork arrives.
  stage.TapFork();
  EXPECT_FALSE(stage.Shown("Panel/HintForkDown"));
  EXPECT_TRUE(stage.storage.completed.count("fork_down"));
  stage.Wait(0.6);
  EXPECT_FLOAT_EQ(stage.ForkHeight(), 0.4f);
}

TEST(DriverMission, ALossBringsTheHintsBackOnlyOnTheTutorialLevel) {
  // Both runs play sub-level 1 and lose the same way; they differ only in whether the tutorial was
  // skipped beforehand.
  for (bool newPlayer : {true, false}) {
    DriverStage stage;
    if (!newPlayer) stage.storage.SkipTutorial();
    stage.Start(1);
    stage.Stick(0, 0.5f);
    stage.Wait(0.1);
    stage.ReleaseStick();
    // A copy taken before the loss, because the loss may change the set in the storage.
    std::set<std::string> before = stage.storage.completed;
    // Makes sure there is something to lose: with an empty set, the new player's comparison below
    // would pass without any reset.
    EXPECT_TRUE(before.count("drive_by_mark"));
    stage.Loader().transform().SetPositionAndRotation({0, 1.5f, -14}, pv::math::Euler(0, 0, 90));
    // Covers both the time the sensor takes to notice the tipped loader and the second until the
    // result is reported.
    stage.Wait(2.5);
    ASSERT_EQ(stage.results, 1);
    EXPECT_EQ(stage.storage.completed, newPlayer ? std::set<std::string>{} : before) << "new player: " << newPlayer;
  }
}

TEST(DriverMission, SubLevelsPlaceTheLoaderAndTheZonesOnTheirLayoutsMarkers) {
  // There are three layouts and they repeat, so sub-level 4 has the markers of sub-level 1. The
  // third combines the loader's place from the first with the zones of the second.
  struct Case {
    int subLevel;
    const char *loader, *pallet, *truck;
  } cases[] = {{1, "Marker1", "Marker2", "Marker3"}, {2, "Marker4", "Marker5", "Marker6"},
               {3, "Marker1", "Marker5", "Marker6"}, {4, "Marker1", "Marker2", "Marker3"}};
  // One stage serves all the cases, so each Start also has to move the loader and the zones away
  // from where the previous case put them.
  DriverStage stage;
  stage.storage.SkipTutorial();
  for (const Case& c : cases) {
    stage.Start(c.subLevel);
    // The loader is moved by physics and may shift a little as it settles, hence the tolerance.
    // The zones are simply placed and must match exactly.
    EXPECT_LT(glm::distance(XZ(stage.Object("Loader")), XZ(stage.Object(c.loader))), 0.05f) << c.subLevel;
    EXPECT_EQ(XZ(stage.Object("LoadingZone")), XZ(stage.Object(c.pallet))) << c.subLevel;
    EXPECT_EQ(XZ(stage.Object("Truck")), XZ(stage.Object(c.truck))) << c.subLevel;
  }
}

// Returns each problem as "file: path in the JSON: message". The tests compare the whole list, so
// an unexpected second problem in the driver's files fails them too.
std::vector<std::string> DriverProblems(DriverStage& stage) {
  // (The stage's copy holds the driver's files only: problems of other files are not these tests'.)
  std::vector<std::string> found;
  for (const pv::assets::Problem& p : pv::assets::ValidateContent(stage.content(), pv::assets::CheckDepth::Quick)) {
    if (p.file.starts_with("settings/driver") || p.file.starts_with("templates/driver")) found.push_back(p.file + ": " + p.jsonPath + ": " + p.message);
  }
  return found;
}

TEST(DriverMission, ALayoutNamingAMissingMarkerIsAContentProblemAndStopsTheStart) {
  DriverStage stage;
  // Ids 1 and 3 exist in the template and only 9 does not, so exactly one problem is expected, at
  // the loadingZoneId of layout 0.
  stage.UseLayouts(R"([{"loaderId": 1, "loadingZoneId": 9, "unloadingZoneId": 3}])");
  EXPECT_EQ(DriverProblems(stage), std::vector<std::string>{"settings/driver/DriverMiniGameSettings.json: /fields/levels/0/loadingZoneId: "
                                                            "no AvailableZone of 'templates/driver/DriverMiniGame.json' has the id 9"});
  try {
    // The same layout must also stop the game at run time, for content that was started without
    // being validated.
    stage.Start(1);
    FAIL() << "the start went on";
  } catch (const std::exception& e) {
    // The text is compared letter by letter, so its spelling has to stay the same as in the code
    // that throws it.
    EXPECT_STREQ(e.what(), "Zone with id 9 not founded");
  }
}

TEST(DriverMission, AMiniGameWithoutAPartItNeedsIsAContentProblem) {
  DriverStage stage;
  std::filesystem::path file = stage.assets.path() / "templates/driver/DriverMiniGame.json";
  std::string text = (std::stringstream() << std::ifstream(file).rdbuf()).str();
  // Must match the template's text exactly, spaces included. The trailing comma is part of it, so
  // that the JSON stays valid once the field is cut out.
  std::string fork = R"("fork": "@DriverMiniGame/Loader/Fork",)";
  // If the text is not in the file, find returns npos and erase throws out_of_range, so a
  // reformatted template fails the test instead of leaving the field in place.
  text.erase(text.find(fork), fork.size());
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before the validator reads it.
  std::ofstream(file) << text;
  // The path counts children and components by position: adding one before the loader or before
  // its component in the template changes these numbers.
  EXPECT_EQ(DriverProblems(stage), std::vector<std::string>{
                                       "templates/driver/DriverMiniGame.json: /root/children/2/components/2/fields/fork: expected the loader's fork"});
}

}  // namespace
}  // namespace palvex::driver::testing
