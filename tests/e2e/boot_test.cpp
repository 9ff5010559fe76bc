// Boots the real game headless from the build's first scene to the UI scene, as the program does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "common/content_folder.h"
#include "common/test_engine.h"
#include "core/boot/game_boot.h"
#include "core/mono_events_broadcaster.h"
#include "persistence/data_container.h"
#include "persistence/user_profile_controller.h"
#include "platform/canvas/canvas_content.h"
#include "platform/canvas/image.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "ui/screens/hud.h"

namespace palvex {
namespace {

constexpr int kMaxFrames = 600;

// One launch of the game on a data directory that outlives it; `beforeStart` may subscribe to the
// engine before the game boots.
class Launch {
 public:
  explicit Launch(const std::filesystem::path& dataDirectory, const std::function<void(pv::Engine&)>& beforeStart = {},
                  StartOrder order = StartOrder::ScopesFirst)
      : engine_({.headless = true, .dataDirectory = dataDirectory}) {
    auto& content = engine_.AddSubsystem(std::make_unique<pv::assets::Content>(engine_, pv::testing::ContentFolder()));
    pv::canvas::UseContent(engine_, content);
    if (beforeStart) beforeStart(engine_);
    boot_ = &GameBoot::Start(engine_, content, {}, order);
  }

  pv::Engine& engine() { return engine_; }
  pv::di::SceneScopes& scopes() { return boot_->scopes(); }
  std::vector<std::string> loadedScenes() {
    std::vector<std::string> names;
    for (pv::Scene* scene : engine_.scenes().loadedScenes()) names.push_back(scene->name());
    return names;
  }

 private:
  pv::Engine engine_;
  GameBoot* boot_;
};

std::string ReadFile(const std::filesystem::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// Either order of start-up; drawing the loading screen first puts its picture, alone, in the first
// frame, and everything after it comes a frame later.
class Boot : public ::testing::TestWithParam<StartOrder> {};

INSTANTIATE_TEST_SUITE_P(Orders, Boot, ::testing::Values(StartOrder::ScopesFirst, StartOrder::LoadingScreenFirst),
                         [](const auto& order) {
                           return order.param == StartOrder::ScopesFirst ? "ScopesFirst" : "LoadingScreenFirst";
                         });

TEST_P(Boot, FromTheSplashThroughLoadingToTheGameAndUiScenesWithEveryScope) {
  pv::testing::TempDir data;
  pv::LogCapture log;
  // The frame at whose start each scene's scope was first there (or, for one that went within a
  // frame, the frame it went in), and the bar's fill as its scene went.
  std::map<std::string, int> scopeSeen;
  std::map<std::string, pv::di::DiContainer*> parentSeen;
  std::map<std::string, float> fillWhenUnloaded;
  std::optional<Launch> launch;
  pv::ScopedConnection unloading;
  int frame = 0;
  launch.emplace(data.path(), [&](pv::Engine& engine) {
    unloading = pv::ScopedConnection(engine.scenes().sceneUnloading, [&](pv::Scene& scene) {
      if (pv::di::DiContainer* scope = engine.GetSubsystem<pv::di::SceneScopes>().FindSceneScope(scene.name())) {
        scopeSeen.try_emplace(scene.name(), frame);
        parentSeen.try_emplace(scene.name(), scope->parent());
      }
      if (pv::SceneObject* fill = scene.Find("Canvas/LoadingBar/Fill")) {
        fillWhenUnloaded[scene.name()] = fill->GetComponent<pv::canvas::Image>()->fillAmount();
      }
    });
  }, GetParam());
  Launch& game = *launch;
  if (GetParam() == StartOrder::LoadingScreenFirst) {
    // Before the first frame: the loading screen's objects, and no scope at all yet.
    EXPECT_EQ(game.loadedScenes(), (std::vector<std::string>{"Loading"}));
    EXPECT_NE(game.engine().scenes().activeScene().Find("Canvas/LoadingBar/Fill"), nullptr);
    EXPECT_FALSE(game.scopes().project().built());
    EXPECT_EQ(game.scopes().FindSceneScope("Loading"), nullptr);
  }
  for (; frame < kMaxFrames && !(scopeSeen.count("Ui") && !game.scopes().FindSceneScope("Loading")); ++frame) {
    for (const char* name : {"Splash", "Loading", "Game", "Ui"}) {
      if (pv::di::DiContainer* scope = game.scopes().FindSceneScope(name)) {
        scopeSeen.try_emplace(name, frame);
        parentSeen.try_emplace(name, scope->parent());
      }
    }
    game.engine().RunFrame();
    if (game.scopes().FindSceneScope("Loading")) {
      EXPECT_EQ(game.scopes().FindSceneScope("Splash"), nullptr);
    }
  }
  ASSERT_LT(frame, kMaxFrames) << "the loading scene never went";

  // Splash, then loading, then the game and UI scenes, each with its scope, in that order; the
  // splash opens the loading screen at once, so the first frame shows the loading screen, and the
  // game and UI scenes it asks for are there from the second.
  // (The splash is counted in the frame at whose end it went.)
  int late = GetParam() == StartOrder::LoadingScreenFirst ? 1 : 0;
  ASSERT_EQ(scopeSeen.size(), 4u);
  EXPECT_EQ(scopeSeen["Splash"], 0);
  EXPECT_EQ(scopeSeen["Loading"], late);
  EXPECT_EQ(scopeSeen["Game"], 1 + late);
  EXPECT_EQ(scopeSeen["Ui"], 1 + late);
  EXPECT_EQ(game.loadedScenes(), (std::vector<std::string>{"Game", "Ui"}));
  EXPECT_EQ(fillWhenUnloaded["Loading"], 1.0f);  // the bar was full when its scene went

  pv::di::DiContainer& project = game.scopes().project();
  pv::di::DiContainer* gameScope = game.scopes().FindSceneScope("Game");
  pv::di::DiContainer* uiScope = game.scopes().FindSceneScope("Ui");
  ASSERT_TRUE(gameScope && uiScope);
  EXPECT_EQ(parentSeen["Splash"], &project);
  EXPECT_EQ(parentSeen["Loading"], &project);
  EXPECT_EQ(gameScope->parent(), &project);
  EXPECT_EQ(uiScope->parent(), gameScope);
  EXPECT_TRUE(uiScope->built());
  // The project's services reach down to the UI scope, and the broadcaster survived every load.
  EXPECT_EQ(&uiScope->Resolve<MonoEventsBroadcaster>(), &project.Resolve<MonoEventsBroadcaster>());
  EXPECT_FALSE(project.Resolve<MonoEventsBroadcaster>().destroyed());
  EXPECT_EQ(uiScope->Resolve<HudView>().moneyText->text(), "0");  // the HUD shows the new wallet
  EXPECT_EQ(log.Count(pv::LogLevel::Error), 0);

  // The first launch wrote the profile as its first frame left it (in the background: waited for here).
  ASSERT_TRUE(game.engine().durableWriter().WaitAll());
  std::filesystem::path saves = data.path() / "Saves";
  EXPECT_NE(ReadFile(saves / "UserData.sav").find("\"Level\": 1"), std::string::npos);
  EXPECT_NE(ReadFile(saves / "UserInventory.sav").find("\"$type\": \"palvex::UserInventory\""), std::string::npos);
}

TEST(BootLaunches, ASecondLaunchLoadsTheSavedProfile) {
  pv::testing::TempDir data;
  {
    Launch first(data.path());
    first.engine().Run(5);
    auto& records = first.scopes().project().Resolve<DataContainer>();
    records.GetData<UserData>().Level = 7;
    records.Save();
  }
  Launch second(data.path());
  EXPECT_EQ(second.scopes().project().Resolve<UserProfileController>().Level(), 7);
}

}  // namespace
}  // namespace palvex
