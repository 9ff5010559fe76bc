// The example scene "RateUsExample" loaded as the program loads scenes, over a project scope with
// the saves, and played through pointer input: the prompt waits for the level, then a good rating
// opens the store page and is recorded.
#include <gtest/gtest.h>

#include "common/content_folder.h"
#include "common/test_engine.h"
#include "common_modules/rate_us/rate_us_config.h"
#include "common_modules/rate_us/rate_us_data.h"
#include "common_modules/rate_us/rate_us_popup_view.h"
#include "persistence/data_container.h"
#include "persistence/user_data.h"
#include "platform/assets/container_content.h"
#include "platform/assets/content.h"
#include "platform/assets/scene_loading.h"
#include "platform/canvas/canvas_content.h"
#include "platform/canvas/rect_transform.h"
#include "platform/di/scene_scopes.h"
#include "platform/engine/scene.h"

namespace palvex {
namespace {

// What the game's project scope holds for the example: the saves with the player's record.
class Saves : public pv::di::Installer {
 public:
  // The container belongs to this installer and is bound by reference to the instance, so the test
  // can read through `saves` the same records that the scene changes.
  explicit Saves(const std::filesystem::path& folder) : saves(folder) {}
  void InstallBindings(pv::di::DiContainer& container) override {
    container.Bind<DataContainer>().FromInstance(saves);
    saves.RegisterSaveable(UserData{});
  }
  DataContainer saves;
};

class RateUsExampleTest : public ::testing::Test {
 protected:
  // The order matters: the project scope is built and the scene hook connected before LoadScene(),
  // so that the scene's scope is built as it loads, on top of the project's bindings.
  RateUsExampleTest() {
    pv::canvas::UseContent(t.engine(), content);
    t->AddSubsystem<pv::di::ContentSource>(std::make_unique<pv::assets::ContainerContent>(content));
    pv::di::Installer* project[] = {&saves};
    scopes.BuildProject(project);
    sceneScopes = pv::assets::BuildSceneScopesOnLoad(loading, scopes);
    // Stands in for the device's browser: the address is kept for the test to compare, and true
    // reports it as opened.
    t->device().SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    loading.LoadScene("RateUsExample");
    t.Frames(2);
    // May be null if the scene did not load. The test body checks that, since a fatal assertion
    // cannot be used in a constructor.
    scene = t->scenes().FindScene("RateUsExample");
  }
  // A missing object fails here with its path, but the assertion leaves only this helper, and the
  // calling test carries on.
  void Tap(const std::string& path) {
    pv::SceneObject* object = scene->Find(path);
    ASSERT_NE(object, nullptr) << path;
    t.Tap(pv::canvas::RectOf(*object).screenRect().center());
  }

  // Declared first because the members below are initialised from it. The references point to
  // subsystems the engine owns, and they stay valid as long as it does.
  pv::testing::TestEngine t;
  pv::assets::Content& content = t->AddSubsystem(std::make_unique<pv::assets::Content>(t.engine(), pv::testing::ContentFolder()));
  Saves saves{t.dataDir() / "Saves"};
  pv::di::SceneScopes& scopes = t->AddSubsystem(std::make_unique<pv::di::SceneScopes>(t.engine()));
  pv::assets::SceneLoading& loading = t->AddSubsystem(std::make_unique<pv::assets::SceneLoading>(t.engine(), content));
  pv::ScopedConnection sceneScopes;
  pv::Scene* scene = nullptr;
  std::vector<std::string> opened;
};

// Asks for the prompt before each level-up, so every level below the threshold is tried. With a
// threshold of 3 the pop-up must stay hidden at levels 0, 1 and 2, and show once the third
// level-up has made the level 3.
TEST_F(RateUsExampleTest, ThePromptWaitsForTheLevelAndAGoodRatingIsRecorded) {
  ASSERT_NE(scene, nullptr);
  auto& view = scopes.FindSceneScope("RateUsExample")->Resolve<RateUsPopupView>();
  auto config = content.LoadSettings<RateUsConfig>("settings/rate_us/RateUsConfig.json");
  int threshold = config->Value;
  // With a threshold of 0 the loop would not run, and the waiting would go untested.
  ASSERT_GT(threshold, 0);

  for (int level = 0; level < threshold; ++level) {
    Tap("Canvas/Example/ShowRateButton");
    EXPECT_FALSE(view.sceneObject().activeSelf()) << "level " << level;
    Tap("Canvas/Example/LevelUpButton");
  }
  EXPECT_EQ(saves.saves.GetData<UserData>().Level, threshold);
  Tap("Canvas/Example/ShowRateButton");
  ASSERT_TRUE(view.sceneObject().activeSelf());

  Tap("Canvas/RateUsPopup/Panel/Stars/Star5");
  Tap("Canvas/RateUsPopup/Panel/RateButton");
  EXPECT_FALSE(view.sceneObject().activeSelf());
  EXPECT_TRUE(saves.saves.GetData<RateUsData>().WasRated());
  // Fatal, because the next line indexes the first element.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], config->RateUrl);
}

}  // namespace
}  // namespace palvex
