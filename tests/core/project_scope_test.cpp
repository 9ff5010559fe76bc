// The project scope as the game builds it from its real content, before the first frame, and the
// first scenes it opens then.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/content_folder.h"
#include "common/test_engine.h"
#include "core/app/game_controller.h"
#include "core/boot/game_boot.h"
#include "core/mono_events_broadcaster.h"
#include "core/scene_loader.h"
#include "core/signals.h"
#include "core/sprite_atlases_container.h"
#include "game/levels/level_data.h"
#include "game/levels/vibration_controller.h"
#include "persistence/data_container.h"
#include "persistence/user_profile_controller.h"
#include "platform/canvas/canvas_content.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "services/analytics/event_buffer.h"

namespace palvex {
namespace {

class ProjectScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content = &engine->AddSubsystem(std::make_unique<pv::assets::Content>(engine.engine(), pv::testing::ContentFolder()));
    pv::canvas::UseContent(engine.engine(), *content);  // as the program does: templates name sprites
    engine->SetTargetFrameRate(0);
    engine->prefs().SetInt(VibrationController::kPreferenceKey, 0);  // the player turned vibration off
    project = &GameBoot::Start(engine.engine(), *content).scopes().project();
  }

  pv::testing::TestEngine engine;
  pv::assets::Content* content = nullptr;
  pv::di::DiContainer* project = nullptr;
};

TEST_F(ProjectScopeTest, RecordsAreLoadedAndServicesInitialisedAndTheLoadingSceneIsOpenBeforeTheFirstFrame) {
  // The splash opened the loading scene as it activated, so the first frame shows the loading screen.
  ASSERT_EQ(engine->scenes().loadedScenes().size(), 1u);
  EXPECT_EQ(engine->scenes().loadedScenes().front()->name(), "Loading");
  // The profile's records were registered while the installers ran; a first launch writes their
  // files once the first frame is up.
  auto saves = engine->device().dataDirectory() / "Saves";
  EXPECT_EQ(project->Resolve<DataContainer>().GetData<UserData>().Level, 1);  // raised at initialisation
  EXPECT_FALSE(std::filesystem::exists(saves / "UserData.sav"));
  engine.Frames(1);
  EXPECT_TRUE(std::filesystem::exists(saves / "UserInventory.sav"));
  EXPECT_TRUE(std::filesystem::exists(saves / "UserData.sav"));
  EXPECT_EQ(project->Resolve<UserProfileController>().MoneyPerLevel(), project->Resolve<LevelReward>().CoinsPerLevel);
  EXPECT_EQ(engine->targetFrameRate(), 60);  // a desktop is no weak phone
  EXPECT_FALSE(project->Resolve<VibrationController>().IsVibrationEnabled());  // read when initialised
}

TEST_F(ProjectScopeTest, TheSharedSignalsAndTheProjectServicesAreBound) {
  auto& bus = project->Resolve<pv::di::SignalBus>();
  EXPECT_TRUE(bus.IsDeclared<MiniGameFinishSignal>());
  EXPECT_TRUE(bus.IsDeclared<MiniGameStartSignal>());
  EXPECT_TRUE(bus.IsDeclared<PointerDownScreenSignal>());
  EXPECT_TRUE(bus.IsDeclared<PointerUpScreenSignal>());
  EXPECT_NO_THROW(bus.TryFire(MiniGameStartSignal(3)));
  EXPECT_EQ(&project->Resolve<SceneLoader>(), &project->Resolve<SceneLoader>());
  EXPECT_EQ(project->Resolve<SpriteAtlasesContainer>().assetPath(), "resources/SpriteAtlasesContainer.json");
  EXPECT_EQ(project->Resolve<LevelReward>().assetPath(), "settings/LevelReward.json");
  // A new buffer and flusher per request; the game controller is bound but never made.
  EXPECT_NE(&project->Resolve<EventBuffer>(), &project->Resolve<EventBuffer>());
  EXPECT_NE(&project->Resolve<EventFlusher>(), &project->Resolve<EventFlusher>());
  for (pv::SceneObject* root : engine->scenes().persistentScene().GetRootObjects()) {
    EXPECT_EQ(root->GetComponentInChildren<GameController>(true), nullptr);
  }
  EXPECT_EQ(project->Resolve<LevelsContainer>().assetPath(), "settings/LevelsContainer.json");
}

TEST_F(ProjectScopeTest, TheBroadcasterIsMadeAtOnceOutsideEveryScene) {
  std::vector<MonoEventsBroadcaster*> found;
  for (pv::SceneObject* root : engine->scenes().persistentScene().GetRootObjects()) {
    if (auto* broadcaster = root->GetComponent<MonoEventsBroadcaster>()) found.push_back(broadcaster);
  }
  ASSERT_EQ(found.size(), 1u);
  MonoEventsBroadcaster* broadcaster = found.front();
  EXPECT_EQ(&project->Resolve<MonoEventsBroadcaster>(), broadcaster);

  engine.Frames(1);  // components hear application events from their first frame on
  std::vector<std::string> heard;
  broadcaster->ApplicationFocus.Subscribe([&](bool focus) { heard.push_back(focus ? "focus" : "no focus"); });
  broadcaster->ApplicationPause.Subscribe([&](bool paused) { heard.push_back(paused ? "paused" : "resumed"); });
  engine->RaiseFocus(false);
  engine->RaisePause(true);
  engine->RaisePause(false);
  engine->RaiseFocus(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"no focus", "paused", "resumed", "focus"}));
}

}  // namespace
}  // namespace palvex
