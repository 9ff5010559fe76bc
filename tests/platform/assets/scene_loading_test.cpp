/*
 * Checks how scenes named in the project are read, activated, replaced and unloaded across frames.
 * The fixture writes a small set of scene files, adds the loading subsystem to a test engine and
 * records a line whenever a scene is built. The tests ask for loads and unloads, step the engine
 * by frames, and compare the operations' progress and errors with that record and with the
 * engine's open scenes. Requests take effect as frames run, so the number of frames stepped
 * between two checks is part of what is tested; the first scene is the exception and opens without
 * a frame.
 */
#include "platform/assets/scene_loading.h"

#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "test_types.h"

namespace pv::assets::testing {
namespace {

// Counts its first-frame call, to see when a loaded scene comes alive.
class Starter : public Component {
 public:
  int starts = 0;
  // Filled from the JSON as a reference to another object's Starter, which lets the tests see
  // whether an installer can reach into its scene.
  Handle<Starter> peer;
  void VisitFields(FieldReader& f) { f("peer", peer); }

 protected:
  void Start() override { ++starts; }
};
PV_REGISTER_COMPONENT(Starter, "Starter");

class SceneLoadingTest : public ContentTest {
 protected:
  void SetUp() override {
    // Broken is listed, so it fails on its content. A name left out of this list, such as
    // Elsewhere, fails before any content matters.
    Write("project.json", R"({"scenes": ["Splash", "Game", "Ui", "Broken"]})");
    Write("scenes/Splash.json", R"({"kind": "scene", "objects": [{"name": "Logo", "components": [{"type": "Starter"}]}]})");
    // The installer refers to Level, an object of the same scene, so the reference resolves only
    // if the scene's objects and its installers are built together.
    Write("scenes/Game.json", R"({"kind": "scene",
      "installers": [{"type": "Starter", "fields": {"peer": "@Level"}}],
      "objects": [{"name": "Level", "components": [{"type": "Starter"}]}]})");
    Write("scenes/Ui.json", R"({"kind": "scene", "parent": "Game", "objects": [{"name": "Canvas"}]})");
    Write("scenes/Broken.json", R"({"kind": "scene", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    // The engine takes ownership of the subsystem; the fixture keeps a plain pointer to it.
    loading = &engine->AddSubsystem(std::make_unique<SceneLoading>(engine.engine(), content()));
    built = ScopedConnection(loading->sceneBuilt, [this](BuiltScene& scene) {
      // Describes the build as text: the name, then < and the parent scene if there is one, then a
      // mark for each installer. Game gives "Game+installer" and Ui opened under it gives
      // "Ui<Game".
      std::string entry = scene.scene.name();
      if (scene.parentScene) entry += "<" + scene.parentScene->name();
      for (auto& installer : scene.installers) {
        auto* starter = dynamic_cast<Starter*>(installer.get());
        // A question mark means that the installer is no Starter, that its peer is unset, or that
        // the peer is already active. The last would mean objects woke before the signal was sent.
        entry += starter && starter->peer && !starter->peer->sceneObject().activeInHierarchy() ? "+installer" : "?";
      }
      builds.push_back(entry);
    });
  }
  // Gives null when the scene, the object or the component is missing. Tests that use the result
  // directly rely on the scene being open.
  Starter* Find(const char* scene, const char* path) {
    Scene* s = engine->scenes().FindScene(scene);
    SceneObject* o = s ? s->Find(path) : nullptr;
    return o ? o->GetComponent<Starter>() : nullptr;
  }

  SceneLoading* loading = nullptr;
  ScopedConnection built;
  std::vector<std::string> builds;
};

TEST_F(SceneLoadingTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  auto game = loading->LoadSceneAsync("Game", LoadSceneMode::Additive);
  // Set before any frame runs; otherwise the first frame would go on to activate the scene.
  game->SetAllowSceneActivation(false);
  int completions = 0;
  game->completed.Subscribe([&](SceneOperation&) { ++completions; });
  EXPECT_FLOAT_EQ(game->progress(), 0);

  engine.Frames(1);
  // Reading is finished after one frame. The last tenth stands for activation, so progress stays
  // here however many frames pass.
  EXPECT_FLOAT_EQ(game->progress(), 0.9f);
  engine.Frames(5);
  EXPECT_FLOAT_EQ(game->progress(), 0.9f);
  EXPECT_FALSE(game->isDone());
  // A scene that is held back cannot be found by name yet.
  EXPECT_EQ(engine->scenes().FindScene("Game"), nullptr);

  game->SetAllowSceneActivation(true);
  engine.Frames(1);
  EXPECT_TRUE(game->isDone());
  EXPECT_FLOAT_EQ(game->progress(), 1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(game->error().empty());
  ASSERT_NE(game->scene(), nullptr);
  EXPECT_EQ(game->scene(), engine->scenes().FindScene("Game"));
  EXPECT_EQ(Find("Game", "Level")->starts, 0);  // activated at the end of a frame: Start comes next
  engine.Frames(1);
  EXPECT_EQ(Find("Game", "Level")->starts, 1);
  // Checked again after another frame, to show that completion is announced once.
  EXPECT_EQ(completions, 1);
}

TEST_F(SceneLoadingTest, SceneIsBuiltWithItsInstallersBeforeAnythingWakesAndChildScenesWaitForTheirParent) {
  auto game = loading->LoadSceneAsync("Game", LoadSceneMode::Additive);
  auto ui = loading->LoadSceneAsync("Ui", LoadSceneMode::Additive);
  game->SetAllowSceneActivation(false);
  // Both scenes are read by now, and Ui is held up by nothing but its parent.
  engine.Frames(2);
  EXPECT_FLOAT_EQ(ui->progress(), 0.9f);
  EXPECT_FALSE(ui->isDone());  // allowed, but its parent scene is still held
  game->SetAllowSceneActivation(true);
  // One frame opens both: releasing Game lets Ui follow in the same pass, and the record shows the
  // parent first.
  engine.Frames(1);
  EXPECT_TRUE(ui->isDone());
  EXPECT_EQ(builds, (std::vector<std::string>{"Game+installer", "Ui<Game"}));
  // The scene's installers sit on an object of their own, named by kContextObjectName, and the
  // peer must be the Level in the open scene.
  EXPECT_EQ(engine->scenes().FindScene("Game")->Find(SceneAsset::kContextObjectName)->GetComponent<Starter>()->peer.get(),
            Find("Game", "Level"));
}

TEST_F(SceneLoadingTest, ReplacingLoadUnloadsEveryLoadedSceneButKeepsPersistentObjects) {
  loading->LoadScene("Splash");
  engine.Frames(1);
  ASSERT_NE(engine->scenes().FindScene("Splash"), nullptr);
  SceneObject& keeper = engine->CreateObject("Keeper");
  engine->scenes().MarkPersistent(keeper);
  // Ui names Game as its parent, but Game is neither open nor being loaded here. Ui opens all the
  // same, and the count of two is Splash and Ui; the persistent scene is not counted.
  loading->LoadScene("Ui", LoadSceneMode::Additive);
  engine.Frames(1);
  EXPECT_EQ(engine->scenes().loadedScenes().size(), 2u);

  // No mode is given, and the default is the replacing load.
  auto game = loading->LoadScene("Game");
  engine.Frames(1);
  ASSERT_TRUE(game->isDone());
  ASSERT_EQ(engine->scenes().loadedScenes().size(), 1u);
  EXPECT_EQ(engine->scenes().loadedScenes().front()->name(), "Game");
  EXPECT_EQ(&engine->scenes().activeScene(), game->scene());
  EXPECT_NE(engine->scenes().persistentScene().Find("Keeper"), nullptr);
}

// A scene that opens the next one as it activates (a splash) is replaced in the same end of frame,
// and the first scene opens before the first frame, so that frame already runs it.
TEST_F(SceneLoadingTest, TheFirstSceneOpensAtOnceAndAReplacingLoadFromActivationRunsInTheSamePass) {
  ScopedConnection opensGame(loading->sceneBuilt, [this](BuiltScene& scene) {
    if (scene.scene.name() == "Splash") loading->LoadScene("Game");
  });
  loading->LoadFirstScene("Splash");
  EXPECT_EQ(builds, (std::vector<std::string>{"Splash", "Game+installer"}));
  ASSERT_EQ(engine->scenes().loadedScenes().size(), 1u);
  EXPECT_EQ(engine->scenes().activeScene().name(), "Game");
  engine.Frames(1);
  EXPECT_EQ(Find("Game", "Level")->starts, 1);

  // Calling this twice is a misuse and gives a logic_error, while a first scene that cannot load
  // gives a runtime_error.
  EXPECT_THROW(loading->LoadFirstScene("Ui"), std::logic_error);  // the first scene is open
}

// A loading scene asks for the scenes it shows progress for as it opens: they are read in the same
// pass and activate at the end of the first frame, so the second frame already shows them.
TEST_F(SceneLoadingTest, AsyncLoadsAskedForAsTheFirstSceneOpensAreReadBeforeTheFirstFrame) {
  std::shared_ptr<SceneOperation> game, unload;
  ScopedConnection opensGame(loading->sceneBuilt, [&](BuiltScene& scene) {
    // Game's own build sends this signal too. Without the check it would ask for Game and for the
    // unload of Splash a second time.
    if (scene.scene.name() != "Splash") return;
    game = loading->LoadSceneAsync("Game", LoadSceneMode::Additive);
    unload = loading->UnloadSceneAsync("Splash");
  });
  loading->LoadFirstScene("Splash");
  // Stops the test if the handler never ran, since the next line uses the pointer.
  ASSERT_TRUE(game);
  EXPECT_FLOAT_EQ(game->progress(), 0.9f);
  EXPECT_EQ(builds, (std::vector<std::string>{"Splash"}));  // read, not activated
  EXPECT_FALSE(unload->isDone());                            // unloads wait for a frame
  engine.Frames(1);
  EXPECT_TRUE(game->isDone());
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(builds, (std::vector<std::string>{"Splash", "Game+installer"}));
}

TEST_F(SceneLoadingTest, AFirstSceneThatCannotLoadIsAnError) {
  LogCapture log;
  // Broken is listed but has an unknown component, and Elsewhere is not listed. Both throw to the
  // caller, where an async load would keep the failure in its operation.
  EXPECT_THROW(loading->LoadFirstScene("Broken"), std::runtime_error);
  EXPECT_THROW(loading->LoadFirstScene("Elsewhere"), std::runtime_error);
}

// Two scenes that open each other as they activate do not stall the frame for ever.
TEST_F(SceneLoadingTest, ScenesOpeningEachOtherAreCutOffAtTheEndOfTheFrame) {
  ScopedConnection pingPong(loading->sceneBuilt, [this](BuiltScene& scene) {
    loading->LoadScene(scene.scene.name() == "Splash" ? "Game" : "Splash");
  });
  loading->LoadScene("Splash");
  engine.Frames(1);
  // More than two builds show that the scenes do replace each other within one frame, and fewer
  // than twenty that the chain is cut. The exact limit is left open.
  EXPECT_GT(builds.size(), 2u);
  EXPECT_LT(builds.size(), 20u);
  // Disconnects the handler, so the next frame can settle on a single scene.
  pingPong = {};
  engine.Frames(1);
  EXPECT_EQ(engine->scenes().loadedScenes().size(), 1u);
}

TEST_F(SceneLoadingTest, UnloadsByNameAndReportsWhatCannotBeDone) {
  loading->LoadScene("Game", LoadSceneMode::Additive);
  engine.Frames(1);
  auto unload = loading->UnloadSceneAsync("Game");
  engine.Frames(1);
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(engine->scenes().FindScene("Game"), nullptr);

  LogCapture log;
  // None of these three calls throws. Each failure is read from its operation after the frame has
  // run.
  auto missing = loading->UnloadSceneAsync("Game");
  auto unlisted = loading->LoadSceneAsync("Elsewhere");
  auto broken = loading->LoadSceneAsync("Broken");
  engine.Frames(1);
  EXPECT_NE(missing->error().find("no loaded scene is named 'Game'"), std::string::npos);
  EXPECT_NE(unlisted->error().find("not in the project's scene list"), std::string::npos);
  EXPECT_NE(broken->error().find("scenes/Broken.json: /objects/0/components/0/type: unknown component type 'Nope'"),
            std::string::npos);
  // A failed load still counts as done, so code that waits on isDone must look at the error or the
  // scene as well.
  EXPECT_TRUE(broken->isDone());
  EXPECT_EQ(broken->scene(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "SceneLoading:"), 3);
}

TEST_F(SceneLoadingTest, AFailingScopeBuildLeavesNoHalfLoadedScene) {
  // Stands in for a listener that fails while it sets up its scope for the new scene.
  ScopedConnection failing(loading->sceneBuilt, [](BuiltScene&) { throw std::runtime_error("scope failed"); });
  LogCapture log;
  auto game = loading->LoadScene("Game", LoadSceneMode::Additive);
  // The exception leaves the frame, and the operation keeps its message as well, so both the
  // frame's caller and the one who asked for the load learn of it.
  EXPECT_THROW(engine.Frames(1), std::runtime_error);
  EXPECT_EQ(engine->scenes().FindScene("Game"), nullptr);
  EXPECT_EQ(game->error(), "scope failed");
}

}  // namespace
}  // namespace pv::assets::testing
