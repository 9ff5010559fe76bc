/*
 * Runs content loading together with dependency injection: scenes and templates are read from
 * JSON, and their components must receive their dependencies before they wake. The fixture writes
 * a small project, registers the content as the container's source, and connects scene loading to
 * the scene scopes. Loading the scene then runs its installers, which bind a greeting and a
 * reward, and the Greeter component records what it had been given by the time of its Awake().
 */
#include "platform/assets/container_content.h"

#include "platform/di/container.h"
#include "platform/di/installer.h"
#include "test_types.h"

namespace pv::assets::testing {
namespace {

class Greeting : public SettingsAsset {
 public:
  std::string text;
  void VisitFields(FieldReader& f) { f("text", text); }
};

class GreetingInstaller : public di::InstallerComponent {
 public:
  std::shared_ptr<Greeting> greeting;
  void VisitFields(FieldReader& f) { f("greeting", greeting); }
  // Dereferences greeting, so the field must have been read from the file before the bindings are
  // installed.
  void InstallBindings(di::DiContainer& container) override { container.Bind<Greeting>().FromInstance(*greeting); }
};

// A settings asset that installs the settings it names.
class RewardInstaller : public SettingsAsset, public di::Installer {
 public:
  std::shared_ptr<Reward> reward;
  void VisitFields(FieldReader& f) { f("reward", reward); }
  void InstallBindings(di::DiContainer& container) override { di::BindSettings(container, reward, *this, "reward"); }
};

class Greeter : public Component, public di::Injected<Greeter> {
 public:
  void Construct(const Greeting& greeting, const Reward& reward) { text = greeting.text + " " + std::to_string(reward.coins); }
  using InjectMethod = di::Method<&Greeter::Construct>;
  std::string text;
  std::string textAtAwake = "<none>";

 protected:
  void Awake() override { textAtAwake = text; }
};

PV_REGISTER_SETTINGS(Greeting, "Greeting");
PV_REGISTER_SETTINGS(RewardInstaller, "RewardInstaller");
PV_REGISTER_COMPONENT(GreetingInstaller, "GreetingInstaller");
PV_REGISTER_COMPONENT(Greeter, "Greeter");

class ContainerContentTest : public ContentTest {
 protected:
  void SetUp() override {
    Write("project.json", R"({"scenes": ["Game"]})");
    Write("resources/Greeting.json", R"({"kind": "settings", "type": "Greeting", "fields": {"text": "hello"}})");
    Write("settings/Reward.json", R"({"kind": "settings", "type": "Reward", "fields": {"coins": 3}})");
    Write("settings/RewardInstaller.json", R"({"kind": "settings", "type": "RewardInstaller", "fields": {"reward": "settings/Reward.json"}})");
    // The scene uses both ways to install: a component under "installers" brings the greeting, and
    // a settings asset under "settingsInstallers" brings the reward. Greeter needs both.
    Write("scenes/Game.json", R"({"kind": "scene",
      "installers": [{"type": "GreetingInstaller", "fields": {"greeting": "resources/Greeting.json"}}],
      "settingsInstallers": ["settings/RewardInstaller.json"],
      "objects": [{"name": "Sign", "components": [{"type": "Greeter"}]}]})");
    Write("templates/Sign.json", R"({"kind": "template", "root": {"name": "Sign", "components": [{"type": "Greeter"}]}})");
    engine->AddSubsystem<di::ContentSource>(std::make_unique<ContainerContent>(content()));
    scopes = &engine->AddSubsystem(std::make_unique<di::SceneScopes>(engine.engine()));
    scopes->BuildProject({});
    loading = &engine->AddSubsystem(std::make_unique<SceneLoading>(engine.engine(), content()));
    // This link makes a loaded scene get its scope. The connection is kept in the fixture so that
    // it lasts for the whole test.
    connection = BuildSceneScopesOnLoad(*loading, *scopes);
  }

  di::SceneScopes* scopes = nullptr;
  SceneLoading* loading = nullptr;
  ScopedConnection connection;
};

TEST_F(ContainerContentTest, LoadedScenesAndTemplateInstancesAreInjectedBeforeTheyWake) {
  // The load is carried out during the frame that follows, so the scope can be looked up only
  // after it.
  loading->LoadScene("Game");
  engine.Frames(1);
  di::DiContainer* scope = scopes->FindSceneScope("Game");
  ASSERT_NE(scope, nullptr);
  // "hello" comes from the greeting and 3 from the coins of the reward, so both installers had
  // done their work before Awake().
  EXPECT_EQ(engine->scenes().FindScene("Game")->Find("Sign")->GetComponent<Greeter>()->textAtAwake, "hello 3");

  // An object made later through the scope is injected in the same way and ends up in the scope's
  // own scene.
  SceneObject& sign = scope->InstantiateTemplate("templates/Sign.json");
  EXPECT_EQ(sign.GetComponent<Greeter>()->textAtAwake, "hello 3");
  EXPECT_EQ(sign.scene(), engine->scenes().FindScene("Game"));
}

TEST_F(ContainerContentTest, ResourcesByPathHaveTheirExactType) {
  auto& source = engine->GetSubsystem<di::ContentSource>();
  // The path leaves out the resources folder and the extension. The result is a shared_ptr<void>,
  // so the cast on the next line is valid only because the object has exactly the type that was
  // asked for.
  std::shared_ptr<void> greeting = source.LoadResource("Greeting", typeid(Greeting));
  EXPECT_EQ(static_cast<Greeting*>(greeting.get())->text, "hello");
  // Only the name is mapped here: the fixture writes no resources/Sign.json, so the call must not
  // need the file.
  EXPECT_EQ(source.TemplateResource("Sign"), "resources/Sign.json");
  // A resource of another type is a logic_error, while a path without a file is a ContentError.
  EXPECT_THROW(source.LoadResource("Greeting", typeid(Reward)), std::logic_error);
  EXPECT_THROW(source.LoadResource("Nope", typeid(Greeting)), ContentError);
}

}  // namespace
}  // namespace pv::assets::testing
