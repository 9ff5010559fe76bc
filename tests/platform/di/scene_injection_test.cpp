/*
 * Tests how a container works with the engine: frame callbacks, injection into scene objects,
 * lookups in a hierarchy, template instances with scopes of their own, resources, and scopes that
 * follow scenes. Most tests use the fixture's project scope, which hands out the fixture's journal
 * and settings, and add child scopes where a scene or instance needs one. Components and services
 * write to the shared journal, so the order of its lines shows the order of calls. Several tests
 * destroy objects or end scopes midway to check that nothing is called or returned after its life
 * has ended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/test_engine.h"
#include "platform/di/fake_content.h"
#include "platform/di/container.h"
#include "platform/di/installer.h"
#include "platform/di/scene_scopes.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace pv::di {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// An ordered record of calls; tests clear it or compare it whole, so an unexpected line fails the
// check.
struct Journal {
  std::vector<std::string> lines;
};

struct LevelSettings {
  // Tests set other values, 9 and 12, so a Hud showing 4 would reveal that it got the wrong
  // settings or got them too early.
  int levelCount = 4;
};

// A component taking injection, which notes whether it had it by the time it woke and started.
class Hud : public Component, public Injected<Hud> {
 public:
  // Keeps the journal by address but copies the level count, so a later change to the settings
  // does not reach a Hud already injected.
  void Construct(Journal& journal, const LevelSettings& settings) {
    this->journal = &journal;
    levels = settings.levelCount;
  }
  using InjectMethod = Method<&Hud::Construct>;
  int levels = 0;
  bool injectedAtAwake = false;
  bool injectedAtStart = false;
  Journal* journal = nullptr;

 protected:
  // The journal pointer is null until Construct has run, so it tells whether injection came before
  // this call.
  void Awake() override { injectedAtAwake = journal != nullptr; }
  void Start() override { injectedAtStart = journal != nullptr; }
};

// Implements four container interfaces and writes a different line for each, so the journal shows
// which phase called it.
class Ticker : public ITickable, public IFixedTickable, public ILateTickable, public IDisposable {
 public:
  using Inject = Ctor<Journal&>;
  explicit Ticker(Journal& journal) : journal(journal) {}
  void Tick() override { journal.lines.push_back("tick"); }
  void FixedTick() override { journal.lines.push_back("fixed"); }
  void LateTick() override { journal.lines.push_back("late"); }
  void Dispose() override { journal.lines.push_back("dispose ticker"); }

 private:
  Journal& journal;
};

// Writes from the engine's own component callbacks, giving the lines against which the container's
// ticks are placed.
class Updater : public Component {
 protected:
  void Update() override { GetJournal().lines.push_back("update"); }
  void LateUpdate() override { GetJournal().lines.push_back("late update"); }

 public:
  Journal* journal = nullptr;
  // Dereferences without a check: the test must set journal before the first frame runs.
  Journal& GetJournal() { return *journal; }
};

class SceneInjection : public ::testing::Test {
 protected:
  // The body runs after all members below are initialised, so journal, settings and project can
  // already be used here.
  SceneInjection() {
    content = &engine->AddSubsystem<ContentSource>(std::make_unique<testing::FakeContent>());
    fake = static_cast<testing::FakeContent*>(content);
    scene = &engine->scenes().CreateScene("Game");
    // Binds the fixture's own objects, so tests can compare addresses and change the settings
    // after binding.
    project.Bind<Journal>().FromInstance(journal);
    project.Bind<LevelSettings>().FromInstance(settings);
  }
  pv::testing::TestEngine engine;
  ContentSource* content = nullptr;
  testing::FakeContent* fake = nullptr;
  Scene* scene = nullptr;
  Journal journal;
  LevelSettings settings;
  // Declared last and so destroyed first, while the journal and engine that its objects may still
  // use on disposal are alive.
  DiContainer project{"project"};
};

TEST_F(SceneInjection, TickablesRunInTheirFramePhasesWhileTheScopeLives) {
  Updater& updater = scene->CreateObject("updater").AddComponent<Updater>();
  updater.journal = &journal;
  // Ticker is bound through its interfaces, which is how the scope finds what to tick and dispose.
  project.Bind<Ticker>().ToInterfaces().AsSingle();
  project.Build();
  int fixedSteps = 0;
  for (int frame = 0; frame < 4; ++frame) {
    journal.lines.clear();
    engine->RunFrame();
    // Fixed steps come first in a frame, then updates and ticks, then late updates and late ticks.
    auto firstOther = std::find_if(journal.lines.begin(), journal.lines.end(), [](auto& l) { return l != "fixed"; });
    // The distance to the first other line is the number of fixed steps in this frame. A fixed
    // line later in the frame would fail the exact match below.
    fixedSteps += int(firstOther - journal.lines.begin());
    EXPECT_THAT(std::vector<std::string>(firstOther, journal.lines.end()),
                ElementsAre("update", "tick", "late update", "late"));
  }
  // Four frames of 1/60 s make about 0.067 s, room for three steps of 0.02 s; the check asks for
  // at least two.
  EXPECT_GE(fixedSteps, 2);
  journal.lines.clear();
  // Ending the scope disposes the ticker and stops its ticks. The updater belongs to the engine
  // and goes on, giving three pairs of lines for three frames.
  project.End();
  engine.Frames(3);
  EXPECT_THAT(journal.lines, ElementsAre("dispose ticker", "update", "late update", "update", "late update",
                                         "update", "late update"));
}

TEST_F(SceneInjection, InjectSceneObjectReachesInactiveObjects) {
  SceneObject& root = scene->CreateObject("root");
  SceneObject& hidden = scene->CreateObject("hidden", &root.transform());
  // Makes deep inactive through its parent, so a walk that visits only active objects would miss
  // it.
  hidden.SetActive(false);
  Hud& deep = scene->CreateObject("deep", &hidden.transform()).AddComponent<Hud>();
  // Must come before the injection, because Construct copies the number.
  settings.levelCount = 9;
  project.InjectSceneObject(root);
  EXPECT_EQ(deep.journal, &journal);
  EXPECT_EQ(deep.levels, 9);
}

// Engine objects the container cannot build (a Transform) bind from an instance, by id.
TEST_F(SceneInjection, AnObjectsTransformBindsAsAnInstanceWithAnId) {
  SceneObject& holder = scene->CreateObject("holder");
  project.Bind<Transform>().WithId("object_pool_go").FromInstance(holder.transform());
  EXPECT_EQ(&project.Resolve<Transform>("object_pool_go"), &holder.transform());
}

TEST_F(SceneInjection, HierarchyBindingsFindComponentsOfTheScopeIncludingInactiveOnes) {
  SceneObject& a = scene->CreateObject("a");
  // Deactivated before the Hud is added, and created before b, so the single lookup has to accept
  // an inactive object to return first.
  a.SetActive(false);
  Hud& first = a.AddComponent<Hud>();
  Hud& second = scene->CreateObject("b").AddComponent<Hud>();
  DiContainer game("Game", &project);
  game.SetHierarchy(*scene);
  game.Bind<Hud>().AsSingle().FromComponentInHierarchy();
  game.Build();
  EXPECT_EQ(&game.Resolve<Hud>(), &first);
  EXPECT_EQ(first.journal, &journal);  // building the scope injected its scene

  DiContainer all("all", &project);
  all.SetHierarchy(*scene);
  // Without AsSingle and with the plural source, the binding yields each match, in the order of
  // the scene's objects.
  all.Bind<Hud>().FromComponentsInHierarchy();
  EXPECT_THAT(all.ResolveAll<Hud>(), ElementsAre(&first, &second));

  // The game scope has already resolved this Hud as its single. It must report the loss rather
  // than hand out a reference to a destroyed component.
  engine->DestroyImmediate(a);
  EXPECT_THAT([&] { game.Resolve<Hud>(); }, ::testing::ThrowsMessage<std::logic_error>(HasSubstr("was destroyed")));

  DiContainer empty("Empty", &project);
  empty.SetHierarchy(engine->scenes().CreateScene("Empty"));
  empty.Bind<Hud>().FromComponentInHierarchy();
  EXPECT_THAT([&] { empty.Resolve<Hud>(); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("no pv::di::(anonymous namespace)::Hud in the "
                                                                     "hierarchy of scope 'Empty'")));
}

// Tick and Dispose raise the same counter, so a stray call of either kind shows up in the total.
class Panel : public Component, public ITickable, public IDisposable {
 public:
  void Tick() override { ++*calls; }
  void Dispose() override { ++*calls; }
  // Points to a counter owned by the test, and must be set before the first tick.
  int* calls = nullptr;
};

TEST_F(SceneInjection, DestroyedComponentsAreNeitherTickedNorDisposed) {
  int calls = 0;
  for (const char* name : {"kept", "gone"}) scene->CreateObject(name).AddComponent<Panel>().calls = &calls;
  {
    DiContainer ui("Ui", &project);
    ui.SetHierarchy(*scene);
    ui.Bind<Panel>().ToInterfaces().FromComponentsInHierarchy();
    ui.Build();
    engine.Frames(1);
    // Two live panels tick once each: 0 becomes 2.
    EXPECT_EQ(calls, 2);
    engine->DestroyImmediate(*scene->Find("gone"));
    engine.Frames(1);
    // Only the kept panel ticks in the second frame: 2 becomes 3.
    EXPECT_EQ(calls, 3);
  }
  // Leaving the block ends the scope, which disposes the kept panel alone: 3 becomes 4.
  EXPECT_EQ(calls, 4);
}

TEST_F(SceneInjection, NewComponentOnNewObjectIsMadeOnlyWhenAskedFor) {
  project.Bind<Hud>().AsSingle().FromNewComponentOnNewObject();
  project.Build();
  Scene& persistent = engine->scenes().persistentScene();
  // The binding is not NonLazy, so Build must leave the object unmade until the Resolve below.
  EXPECT_EQ(persistent.rootCount(), 0);
  Hud& hud = project.Resolve<Hud>();
  EXPECT_EQ(persistent.rootCount(), 1);  // the project scope puts its objects in the persistent scene
  EXPECT_EQ(&hud.sceneObject(), persistent.GetRootObjects().front());
  EXPECT_EQ(hud.journal, &journal);
  // Injection must come before Awake on the new object too, not only on template instances.
  EXPECT_TRUE(hud.injectedAtAwake);
}

// Binds the mini-game's own pieces into the instance's scope.
struct MiniGameModel : IInitializable, IDisposable {
  using Inject = Ctor<Journal&, Hud&>;
  MiniGameModel(Journal& journal, Hud& hud) : journal(journal), hud(hud) {}
  void Initialize() override { journal.lines.push_back("init model"); }
  void Dispose() override { journal.lines.push_back("dispose model"); }
  Journal& journal;
  Hud& hud;
};
class MiniGameInstaller : public InstallerComponent {
 public:
  void InstallBindings(DiContainer& c) override {
    c.Bind<Hud>().AsSingle().FromComponentInHierarchy();
    // The interfaces let the scope initialise and dispose the model; binding it as itself as well
    // makes it resolvable by its own type.
    c.Bind<MiniGameModel>().ToInterfacesAndSelf().AsSingle();
  }
};

TEST_F(SceneInjection, TemplateInstancesAreInjectedBeforeTheyWake) {
  fake->templates["templates/Hud.json"] = [](SceneObject& root) {
    root.AddComponent<Hud>();
    // A second Hud on a child checks that injection covers the whole instance, not just its root.
    root.scene()->CreateObject("child", &root.transform()).AddComponent<Hud>();
  };
  SceneObject& parent = scene->CreateObject("parent");
  SceneObject& instance = project.InstantiateTemplate("templates/Hud.json", &parent.transform());
  EXPECT_EQ(instance.parent(), &parent);
  std::vector<Hud*> huds = instance.GetComponentsInChildren<Hud>();
  ASSERT_EQ(huds.size(), 2u);
  // Start has not run when InstantiateTemplate returns; a frame is needed before injectedAtStart
  // can be checked.
  engine.Frames(1);
  for (Hud* hud : huds) {
    EXPECT_TRUE(hud->injectedAtAwake);
    EXPECT_TRUE(hud->injectedAtStart);
  }
}

TEST_F(SceneInjection, ATemplateInstallerFillsAScopeThatEndsWithTheInstance) {
  fake->templates["templates/Sorting.json"] = [](SceneObject& root) {
    root.AddComponent<MiniGameInstaller>();
    root.scene()->CreateObject("hud", &root.transform()).AddComponent<Hud>();
  };
  DiContainer game("Game", &project);
  game.SetHierarchy(*scene);
  game.Build();
  SceneObject& instance = game.InstantiateTemplate("templates/Sorting.json");
  // No parent was given, so the instance goes to the scene set as the game scope's hierarchy.
  EXPECT_EQ(instance.scene(), scene);
  // The instance's scope is built inside InstantiateTemplate, so the model is already initialised
  // with no frame run.
  EXPECT_THAT(journal.lines, ElementsAre("init model"));
  // The instance's pieces are bound in its own scope, not in the scene's.
  EXPECT_EQ(game.TryResolve<MiniGameModel>(), nullptr);
  Hud& hud = *instance.GetComponentInChildren<Hud>(true);
  EXPECT_EQ(hud.journal, &journal);

  engine->Destroy(instance);
  EXPECT_THAT(journal.lines, ElementsAre("init model"));  // destruction waits for the end of the frame
  // The frame carries out the destruction, which ends the instance's scope and so disposes its
  // model.
  engine.Frames(1);
  EXPECT_THAT(journal.lines, ElementsAre("init model", "dispose model"));
}

TEST_F(SceneInjection, AFailingTemplateScopeLeavesNoInstanceBehind) {
  // Binds a model that needs a Hud but binds no Hud. NonLazy makes the scope build it at once, so
  // the error comes out of InstantiateTemplate and not at some later resolve.
  struct Broken : InstallerComponent {
    void InstallBindings(DiContainer& c) override { c.Bind<MiniGameModel>().AsSingle().NonLazy(); }
  };
  fake->templates["templates/Broken.json"] = [](SceneObject& root) { root.AddComponent<Broken>(); };
  EXPECT_THAT([&] { project.InstantiateTemplate("templates/Broken.json", &scene->CreateObject("p").transform()); },
              ::testing::ThrowsMessage<std::logic_error>(HasSubstr("nothing is bound to pv::di::(anonymous "
                                                                   "namespace)::Hud in scope 'templates/Broken.json' < 'project'")));
  // The root had already been created under p when the installer failed, so it must have been
  // removed again.
  EXPECT_EQ(scene->Find("p")->transform().childCount(), 0);
}

class OverlayModel {};
class HudInstaller : public InstallerComponent {
 public:
  void InstallBindings(DiContainer& c) override { c.Bind<Hud>().AsSingle().FromComponentInHierarchy(); }
};
// Passes on settings through a field the caller must fill; BindSettings throws an error naming the
// field when it is null.
struct SettingsInstaller : Installer {
  std::shared_ptr<LevelSettings> levels;
  void InstallBindings(DiContainer& c) override { BindSettings(c, levels, *this, "levels"); }
};

TEST_F(SceneInjection, ResourceAndTemplateResourceBindings) {
  auto remote = fake->AddResource<LevelSettings>("Common/GameRemoteSO");
  remote->levelCount = 12;
  // FakeContent::TemplateResource puts "resources/" before the name, so the binding to
  // "Broadcaster" below finds this key.
  fake->templates["resources/Broadcaster"] = [](SceneObject& root) { root.AddComponent<Hud>(); };
  DiContainer scope("scope", &project);
  // The project scope binds LevelSettings too, with 4 levels; the nearer binding must win, which
  // the 12 below shows.
  scope.Bind<LevelSettings>().FromResource("Common/GameRemoteSO");
  scope.Bind<Hud>().AsSingle().NonLazy().FromComponentOnNewTemplate("Broadcaster");
  scope.Build();
  EXPECT_EQ(&scope.Resolve<LevelSettings>(), remote.get());
  EXPECT_EQ(scope.Resolve<Hud>().levels, 12);
  // NonLazy made the object during Build and Resolve returned the same one, so there is a single
  // root. This scope has no hierarchy set, and the object lands in the persistent scene.
  EXPECT_EQ(engine->scenes().persistentScene().rootCount(), 1);
}

TEST_F(SceneInjection, SceneScopesFollowTheScenesAndTheirParents) {
  auto& scopes = engine->AddSubsystem(std::make_unique<SceneScopes>(engine.engine()));
  // SceneScopes has a project scope of its own, apart from the fixture's, so the journal has to be
  // bound again.
  scopes.project().Bind<Journal>().FromInstance(journal);
  SettingsInstaller settingsInstaller;
  // Order matters: a scene scope needs a built project scope as its parent.
  EXPECT_THAT([&] { scopes.BuildSceneScope(*scene); },
              ::testing::ThrowsMessage<std::logic_error>(HasSubstr("project scope is not built")));
  scopes.BuildProject({});

  SceneObject& context = scene->CreateObject("SceneContext");
  context.AddComponent<HudInstaller>();
  Hud& hud = scene->CreateObject("hud").AddComponent<Hud>();
  // Installers passed here run in addition to the installer component found in the scene.
  Installer* extra[] = {&settingsInstaller};
  EXPECT_THAT([&] { scopes.BuildSceneScope(*scene, {}, extra); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("the settings field 'levels' (pv::di::(anonymous namespace)::LevelSettings) is not set")));
  // The failed attempt must not have left a scope for the scene, as the same call is now repeated
  // and has to succeed.
  settingsInstaller.levels = std::make_shared<LevelSettings>();
  DiContainer& game = scopes.BuildSceneScope(*scene, {}, extra);
  EXPECT_EQ(game.parent(), &scopes.project());
  EXPECT_EQ(&game.Resolve<Hud>(), &hud);
  EXPECT_EQ(hud.journal, &journal);

  Scene& ui = engine->scenes().CreateScene("Ui");
  EXPECT_THAT([&] { scopes.BuildSceneScope(ui, "Missing"); },
              ::testing::ThrowsMessage<std::logic_error>(HasSubstr("names the parent scene 'Missing', which has no scope")));
  // The Ui scene holds no Hud, so the one resolved below comes from the parent scope.
  DiContainer& uiScope = scopes.BuildSceneScope(ui, "Game");
  EXPECT_EQ(&uiScope.Resolve<Hud>(), &hud);

  engine->scenes().UnloadScene(*scene);  // the Ui scope was a child of the Game scope: both end
  EXPECT_EQ(scopes.FindSceneScope("Game"), nullptr);
  EXPECT_EQ(scopes.FindSceneScope("Ui"), nullptr);
  // Scopes end downwards only: losing a scene scope leaves the project scope running.
  EXPECT_FALSE(scopes.project().ended());
}

}  // namespace
}  // namespace pv::di
