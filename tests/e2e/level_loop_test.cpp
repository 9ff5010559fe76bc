// The level loop played through the real game, headless, by the harness: the first level, the win
// window's two ways out, interstitials by level, the fail window's revive and its way out, the
// update prompt, and a result that names no window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/signals.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "e2e/support/game_harness.h"
#include "game/levels/level_controller.h"
#include "persistence/user_profile_controller.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/log.h"
#include "platform/sdk/ad_mediation/ad_mediation.h"
#include "ui/results/win_window.h"
#include "ui/screens/game_screen_window.h"
#include "ui/screens/main_screen_window.h"
#include "ui/start/app_update_window.h"
#include "ui/start/support_messenger.h"
#include "ui/windows/windows_controller.h"

namespace palvex::testing {
namespace {

// Object paths that Label reads the HUD text from; the tests tell by the level text which level is
// on.
constexpr const char* kLevel = "Canvas/SafeArea/Hud/Level";
constexpr const char* kCoins = "Canvas/SafeArea/Hud/Coins/Count";

// A file that can't be opened gives an empty string, so a search in a save never written fails its
// check instead of throwing.
std::string ReadFile(const std::filesystem::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

HarnessOptions Losing() {
  HarnessOptions options;
  options.fakeWins = false;
  return options;
}

// beforeBoot is handed the engine ahead of the boot, the place to put in device hooks that the
// game may call while starting.
HarnessOptions WithRemote(std::string values, std::function<void(pv::Engine&)> beforeBoot = {}) {
  HarnessOptions options;
  options.remoteValues = std::move(values);
  options.beforeBoot = std::move(beforeBoot);
  return options;
}

// Plays the current level to its result window and waits until the window takes presses.
void PlayToResult(GameHarness& game, const char* window) {
  // A failed ASSERT returns from this helper alone, and the calling test runs on unless it wraps
  // the call in ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown(window); }, 10)) << window << " never opened";
  game.Seconds(0.5);  // its show animation
}

// Boots, plays the first level to `window` and presses `offer` once a video is at hand; the video
// ends as `outcome`.
void AcceptTheVideoOffer(GameHarness& game, const char* window, const char* offer, pv::sdk::AdOutcome outcome) {
  // Boots the game itself, so a caller passes one that is built but not yet booted.
  ASSERT_TRUE(game.Boot());
  PlayToResult(game, window);
  auto& network = game.Resolve<pv::sdk::AdMediation>();
  ASSERT_TRUE(game.RunUntil([&] { return network.IsRewardedVideoAvailable(); }, 10));
  // Set before the tap, because the tap is what starts the video that takes this outcome.
  network.SetNextOutcome(outcome);
  game.Tap(offer);
}

void LoseAndAcceptTheRevive(GameHarness& game, pv::sdk::AdOutcome outcome) {
  AcceptTheVideoOffer(game, "FailWindow", "FailWindow/Panel/SecondChance/ContinueButton", outcome);
}

// Counts the interstitials the ad network shows while `seconds` pass.
int InterstitialsDuring(GameHarness& game, double seconds) {
  auto& network = game.Resolve<pv::sdk::AdMediation>();
  int shows = 0;
  bool was = network.showing();
  // The condition never holds, so the run lasts the full time and its result is ignored. Only a
  // change from not showing to showing counts: off, on, on, off, on gives 2, and an ad already up
  // at the start gives 0.
  game.RunUntil([&] {
    if (network.showing() && !was) ++shows;
    was = network.showing();
    return false;
  }, seconds);
  return shows;
}

TEST(LevelLoop, TheFirstLaunchPlaysLevelOneOnTheGameScreen) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  EXPECT_EQ(game.Label(kLevel), "LEVEL 1");
  EXPECT_EQ(game.Label(kCoins), "0");
  auto& windows = game.Resolve<WindowsController>("Ui");
  // The one window left on the stack is the game screen, although the main screen may still be
  // visible while its hide plays; that is why its absence is checked only a second later.
  ASSERT_EQ(windows.openedWindows().size(), 1u) << "the main screen took itself off the stack";
  EXPECT_EQ(windows.openedWindows()[0], windows.Find<GameScreenWindowController>());
  EXPECT_TRUE(game.IsShown("GameScreen"));
  EXPECT_NE(game.Resolve<LevelController>("Game").ActiveMiniGame(), nullptr);
  game.Seconds(1);
  EXPECT_FALSE(game.IsShown("MainScreen")) << "the main screen goes once its hide has played";
}

TEST(LevelLoop, APlainWinPaysTheCoinsSavesAndStartsTheNextLevel) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  PlayToResult(game, "WinWindow");
  EXPECT_FALSE(game.IsShown("GameScreen"));
  EXPECT_EQ(game.Label("WinWindow/Panel/Reward"), "+ 10");
  EXPECT_EQ(game.Label("WinWindow/Panel/ClaimButton/Multiplier"), "X3");
  EXPECT_FALSE(game.IsShown("WinWindow/Panel/NextButton")) << "the plain exit waits for its delay";
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("WinWindow/Panel/NextButton"); }, 10));
  // Read while the win window is still up and before any press, so the new level can't have been
  // saved by the way out.
  EXPECT_NE(ReadFile(game.dataDirectory() / "Saves" / "UserData.sav").find("\"Level\": 2"), std::string::npos)
      << "the win was saved before the window opened";

  game.Tap("WinWindow/Panel/NextButton");
  ASSERT_TRUE(game.RunUntil([&] { return game.Label(kLevel) == "LEVEL 2"; }, 5));
  EXPECT_EQ(game.Label(kCoins), "10");
  EXPECT_TRUE(game.IsShown("GameScreen"));
  game.Seconds(0.5);
  EXPECT_FALSE(game.IsShown("WinWindow"));

  game.engine().RaiseFocus(false);  // the game saves when it loses the focus
  // The inventory holds amounts as doubles, so the 10 coins appear in the file as 10.0.
  EXPECT_NE(ReadFile(game.dataDirectory() / "Saves" / "UserInventory.sav").find("10.0"), std::string::npos);
}

TEST(LevelLoop, TheRewardedClaimPaysTheMultipliedRewardOnly) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  PlayToResult(game, "WinWindow");
  ASSERT_TRUE(game.RunUntil([&] { return game.Resolve<pv::sdk::AdMediation>().IsRewardedVideoAvailable(); }, 10));
  auto& network = game.Resolve<pv::sdk::AdMediation>();
  network.SetNextOutcome(pv::sdk::AdOutcome::Watched);
  game.Tap("WinWindow/Panel/ClaimButton");
  // Raised by one for each frame in which no ad is up but the claim button is visible. The check
  // sits inside the wait's condition, so it sees the frames in between and not just the last one.
  int offerFrames = 0;  // with the video gone, the offer just taken shown again
  ASSERT_TRUE(game.RunUntil([&] {
    offerFrames += !network.showing() && game.IsShown("WinWindow/Panel/ClaimButton");
    return game.Label(kLevel) == "LEVEL 2";
  }, 60));
  // The plain reward of 10 times the X3 multiplier is 30; 40 would mean the plain reward was paid
  // on top.
  EXPECT_EQ(game.Label(kCoins), "30");
  EXPECT_EQ(offerFrames, 0);
}

// A window put away for a paid video is left while away; its next showing still ends full size
// (no hide waiting in its animator to shrink it once it is back).
TEST(LevelLoop, AResultWindowLeftForAPaidVideoShowsFullSizeNextTime) {
  struct Case {
    bool wins;
    const char* window;
    const char* offer;
  };
  // Each row gets a game of its own, since winning or losing is fixed in the options when the game
  // is built.
  for (Case c : {Case{true, "WinWindow", "WinWindow/Panel/ClaimButton"},
                 Case{false, "FailWindow", "FailWindow/Panel/SecondChance/ContinueButton"}}) {
    SCOPED_TRACE(c.window);
    HarnessOptions options;
    options.fakeWins = c.wins;
    GameHarness game(options);
    // Without this wrapper a failure inside the helper would let the test go on with a window that
    // never opened.
    ASSERT_NO_FATAL_FAILURE(AcceptTheVideoOffer(game, c.window, c.offer, pv::sdk::AdOutcome::Watched));
    ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("GameScreen") && !game.IsShown(c.window); }, 60));

    // The second result of the same game, the first showing since the window was put away for the
    // video. The extra second below lets any late animation act before the scale is read.
    PlayToResult(game, c.window);
    game.Seconds(1);
    const std::string panel = std::string(c.window) + "/Panel";
    EXPECT_FLOAT_EQ(game.Get(panel).transform().localScale().x, 1.0f);
  }
}

TEST(LevelLoop, PlainExitsAskForAnInterstitialFromTheSecondLevelOn) {
  GameHarness game(WithRemote(kEveryAdAllowed));
  ASSERT_TRUE(game.Boot());
  std::vector<int> interstitials;
  for (int level = 1; level <= 3; ++level) {
    PlayToResult(game, "WinWindow");
    ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("WinWindow/Panel/NextButton"); }, 10));
    auto& network = game.Resolve<pv::sdk::AdMediation>();
    // With an ad ready before every exit, the 0 expected for level 1 means that none was asked
    // for, not that none was available.
    ASSERT_TRUE(game.RunUntil([&] { return network.IsInterstitialReady(); }, 30));  // one at hand each time
    network.SetNextOutcome(pv::sdk::AdOutcome::Watched);
    game.Tap("WinWindow/Panel/NextButton");
    // Counting starts right after the tap and itself runs the game for 2.5 s; the wait for the
    // next level follows, and allows for an ad still on screen.
    interstitials.push_back(InterstitialsDuring(game, 2.5));
    ASSERT_TRUE(game.RunUntil([&] { return game.Label(kLevel) == "LEVEL " + std::to_string(level + 1); }, 60));
  }
  EXPECT_EQ(interstitials, (std::vector<int>{0, 1, 1}));
}

TEST(LevelLoop, ARevivePlaysOnAndNoThanksBeginsTheSameLevelAgain) {
  GameHarness game(Losing());
  ASSERT_TRUE(game.Boot());
  PlayToResult(game, "FailWindow");
  EXPECT_TRUE(game.IsShown("FailWindow/Panel/SecondChance/ContinueButton"));
  EXPECT_TRUE(game.IsShown("FailWindow/Panel/SecondChance/Timer"));
  ASSERT_TRUE(game.RunUntil([&] { return game.Resolve<pv::sdk::AdMediation>().IsRewardedVideoAvailable(); }, 10));

  game.Resolve<pv::sdk::AdMediation>().SetNextOutcome(pv::sdk::AdOutcome::Watched);
  game.Tap("FailWindow/Panel/SecondChance/ContinueButton");
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("GameScreen"); }, 60)) << "straight back to the game";
  // Tells the revive apart from the other way out: here the main screen must not appear, while
  // after No Thanks it must.
  EXPECT_FALSE(game.IsShown("MainScreen"));
  EXPECT_EQ(game.Label(kLevel), "LEVEL 1");

  PlayToResult(game, "FailWindow");
  // This button comes later than the window, so it has its own wait before the tap.
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("FailWindow/Panel/SecondChance/NoThanksButton"); }, 10));
  game.Tap("FailWindow/Panel/SecondChance/NoThanksButton");
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("GameScreen"); }, 10));
  EXPECT_TRUE(game.IsShown("MainScreen")) << "through the main screen";
  EXPECT_EQ(game.Label(kLevel), "LEVEL 1");
  EXPECT_EQ(game.Label(kCoins), "0");
  // The profile is asked as well as the HUD, so a loss that moved the saved level on would be
  // noticed.
  EXPECT_EQ(game.Resolve<UserProfileController>().Level(), 1);
}

TEST(LevelLoop, ARewardedReviveLeavesTheFailWindowWithoutItsOfferOrAnEmptyPanel) {
  GameHarness game(Losing());
  ASSERT_NO_FATAL_FAILURE(LoseAndAcceptTheRevive(game, pv::sdk::AdOutcome::Watched));
  auto& network = game.Resolve<pv::sdk::AdMediation>();
  // Each frame until the game is back: with the ad gone, the window shows neither its offer nor a
  // panel with nothing in it.
  int offerFrames = 0, emptyFrames = 0;
  // The checks run within the wait's condition, frame by frame, because a wrong panel might flash
  // for a single frame and be gone by the end. Frames with the ad up are left out, as are those
  // with the window hidden.
  ASSERT_TRUE(game.RunUntil([&] {
    if (!network.showing() && game.IsShown("FailWindow")) {
      if (game.IsShown("FailWindow/Panel/SecondChance")) ++offerFrames;
      if (!game.IsShown("FailWindow/Panel/SecondChance") && !game.IsShown("FailWindow/Panel/LevelFail")) ++emptyFrames;
    }
    return game.IsShown("GameScreen") && !game.IsShown("FailWindow");
  }, 60));
  EXPECT_EQ(offerFrames, 0);
  EXPECT_EQ(emptyFrames, 0);
  EXPECT_EQ(game.Label(kLevel), "LEVEL 1");

  PlayToResult(game, "FailWindow");  // the next loss offers the revive again
  EXPECT_TRUE(game.IsShown("FailWindow/Panel/SecondChance/ContinueButton"));
}

TEST(LevelLoop, AVideoThatPaysNothingBringsTheWindowBackWithItsWayOut) {
  struct Case {
    bool wins;
    const char* window;
    const char* offer;  // the button that asks for the video
    const char* wayOut;
  };
  for (Case c : {Case{false, "FailWindow", "FailWindow/Panel/SecondChance/ContinueButton", "FailWindow/Panel/LevelFail/RetryButton"},
                 Case{true, "WinWindow", "WinWindow/Panel/ClaimButton", "WinWindow/Panel/NextButton"}}) {
    SCOPED_TRACE(c.window);
    HarnessOptions options;
    options.fakeWins = c.wins;
    GameHarness game(options);
    ASSERT_NO_FATAL_FAILURE(AcceptTheVideoOffer(game, c.window, c.offer, pv::sdk::AdOutcome::ClosedEarly));
    // The window must be seen to go first; otherwise the next wait could be met by a window that
    // never left.
    ASSERT_TRUE(game.RunUntil([&] { return !game.IsShown(c.window); }, 2)) << "put away for the video";
    ASSERT_TRUE(game.RunUntil([&] { return game.IsShown(c.wayOut); }, 10)) << "back, its way out shown";
    EXPECT_FALSE(game.IsShown("FailWindow/Panel/SecondChance")) << "in its failed state";
    game.Seconds(0.5);
    game.Tap(c.wayOut);
    // Reaching the main screen proves that the button works after the return, and isn't merely
    // drawn.
    ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("MainScreen"); }, 10)) << "the way out takes presses";
  }
}

TEST(LevelLoop, TheCountdownRunningOutLeavesOnlyTheWayBackToTheMainScreen) {
  GameHarness game(Losing());
  ASSERT_TRUE(game.Boot());
  PlayToResult(game, "FailWindow");
  // Nothing is pressed, so the offer's countdown runs out by itself; 30 s of game time leaves room
  // for it.
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("FailWindow/Panel/LevelFail"); }, 30));
  EXPECT_FALSE(game.IsShown("FailWindow/Panel/SecondChance"));
  game.Tap("FailWindow/Panel/LevelFail/RetryButton");
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("GameScreen"); }, 10));
  EXPECT_EQ(game.Label(kLevel), "LEVEL 1");
}

TEST(LevelLoop, AnOlderVersionGetsTheUpdateWindowOverTheMainScreen) {
  std::vector<std::string> opened;
  std::string older = kEveryAdAllowed;
  // Replaces the five characters "0.1", quotes included, with a version above the running one. The
  // remote values must contain that text: if find came back with npos, replace would throw
  // std::out_of_range.
  older.replace(older.find("\"0.1\""), 5, "\"9.0\"");
  GameHarness game(WithRemote(older, [&](pv::Engine& engine) {
    // The opener keeps a reference to the list, which is declared before the game and so outlives
    // it. Returning true reports the link as opened, with nothing leaving the test.
    engine.device().SetUrlOpener([&](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }));
  ASSERT_TRUE(game.Boot());
  auto& windows = game.Resolve<WindowsController>("Ui");
  // A plain first launch ends with one window on the stack; here the update window is the second,
  // on top.
  ASSERT_EQ(windows.openedWindows().size(), 2u);
  EXPECT_EQ(windows.openedWindows().back(), windows.Find<AppUpdateWindowController>());
  EXPECT_TRUE(game.IsShown("AppUpdate"));
  EXPECT_EQ(game.Label(kLevel), "LEVEL 1") << "the level started beneath it";

  game.Tap("AppUpdate/Panel/UpdateButton");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(game.IsShown("AppUpdate")) << "the window stays up";
}

TEST(LevelLoop, TheSameVersionOpensOnlyTheMainScreen) {
  GameHarness game(WithRemote(kEveryAdAllowed));
  ASSERT_TRUE(game.Boot());
  // Null shows that the window was never made, which is stronger than its being hidden.
  EXPECT_EQ(game.Resolve<WindowsController>("Ui").Find<AppUpdateWindowController>(), nullptr);
  EXPECT_FALSE(game.IsShown("AppUpdate"));
}

TEST(LevelLoop, TheUiSceneStartsTheSupportMessengerWhoseMailCarriesTheAdvertisingId) {
  int identifierRequests = 0;
  std::vector<std::string> opened;
  HarnessOptions options;
  options.beforeBoot = [&](pv::Engine& engine) {
    engine.device().SetAdvertisingIdentifierSource([&](const pv::Device::AdvertisingIdCallback& callback) {
      ++identifierRequests;
      // The answer comes back within the request itself, so the identifier is known as soon as the
      // count has risen.
      callback("ad-1234", true, "");
      return true;
    });
    engine.device().SetUrlOpener([&](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  };
  GameHarness game(options);
  ASSERT_TRUE(game.Boot());
  // Waits by the real clock, for up to 10 s, since the lookup before the request isn't bound to
  // game time.
  ASSERT_TRUE(game.RunUntilInRealTime([&] { return identifierRequests > 0; }, std::chrono::seconds(10)))
      << "after the country lookup";
  EXPECT_EQ(identifierRequests, 1);

  game.Resolve<SupportMessenger>("Ui").StartMessaging();
  game.Frames(2);
  ASSERT_EQ(opened.size(), 1u);
  // A reverse search limited to position 0 finds the text only at the very start, so this is a
  // prefix check.
  EXPECT_EQ(opened[0].rfind("mailto:", 0), 0u) << opened[0];
  // The expected line goes through the messenger's own escaping, because line breaks and spaces
  // can't stand as they are in a mail link.
  EXPECT_NE(opened[0].find(SupportMessenger::EscapeForMail("\nAdvertising ID: ad-1234\n")), std::string::npos) << opened[0];
}

TEST(LevelLoop, AResultNamingNoWindowIsLoggedAndTheNextMainScreenStillStartsALevel) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  // Must exist before the signal is fired, or the error would be logged with nothing capturing it.
  pv::LogCapture log;
  game.Resolve<pv::di::SignalBus>().TryFire(MiniGameFinishSignal("NoSuchWindowController"));
  game.Seconds(1);
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "You're trying to show the invalid window"), 1);
  // The game screen goes even though no window takes its place, so the player is left without
  // either until the main screen is shown below.
  EXPECT_FALSE(game.IsShown("GameScreen"));

  // Showing the main screen is what starts a level, as at launch. It is still level 1, because the
  // false result saved no win.
  game.Resolve<ShowWindowCommandFactory>("Ui").Create()->Execute<MainScreenWindowController>();
  game.Frames();
  EXPECT_TRUE(game.IsShown("GameScreen"));
  EXPECT_EQ(game.Label(kLevel), "LEVEL 1");
}


TEST(LevelLoop, TheMainScreenLeavesAsOneCardNothingOfItOverTheNextLevel) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  PlayToResult(game, "WinWindow");
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("WinWindow/Panel/NextButton"); }, 10));
  game.Tap("WinWindow/Panel/NextButton");
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("MainScreen"); }, 5));
  // Each frame of its hide: whatever of the main screen is drawn lies on its backdrop.
  auto& canvases = pv::canvas::CanvasSystem::Of(game.engine());
  pv::SceneObject& view = game.Get("MainScreen");
  pv::SceneObject& backdrop = game.Get("MainScreen/Backdrop");
  int frames = 0;
  // The limit of 120 frames ends the loop if the hide never finishes, and the check after it then
  // fails.
  while (game.IsShown("MainScreen") && frames < 120) {
    // Brings the drawn elements up to date with this frame's animation before their rectangles are
    // compared.
    canvases.RefreshAll();
    pv::canvas::Rect card = backdrop.GetComponent<pv::canvas::RectTransform>()->screenRect();
    for (pv::canvas::Canvas* canvas : canvases.canvases()) {
      for (const pv::canvas::Canvas::Element& e : canvas->elements()) {
        const pv::SceneObject& part = e.graphic->sceneObject();
        bool ofTheView = false;
        // Climbs from the drawn object to the root, and marks it as the view's own if the main
        // screen is met on the way. Objects of other windows and the backdrop itself are then
        // skipped.
        for (const pv::Transform* t = &part.transform(); t; t = t->parent()) ofTheView |= &t->sceneObject() == &view;
        if (!ofTheView || &part == &backdrop) continue;
        EXPECT_TRUE(backdrop.activeInHierarchy()) << part.name() << " drawn without its backdrop, frame " << frames;
        pv::canvas::Rect over = e.screen.Intersect(card);
        // The part inside the card must cover the element's whole area, less 1 for rounding. An
        // element of 100 by 50 needs 4999 of its 5000; sticking out by one unit along its 50 side
        // leaves 4950 and fails.
        EXPECT_GE(over.width * over.height, e.screen.width * e.screen.height - 1) << part.name() << " off its backdrop, frame " << frames;
      }
    }
    game.Frames();
    ++frames;
  }
  // At 60 frames a second, 30 frames make the half second.
  EXPECT_LE(frames, 30) << "the hide takes half a second at most";
  EXPECT_TRUE(game.IsShown("GameScreen"));
}

}  // namespace
}  // namespace palvex::testing
