/*
 * Checks that JSON templates, settings and scenes turn into the right objects, and that
 * project.json is read correctly. The fixture writes one large template using many kinds of field,
 * with the small files it refers to, and installs a sprite resolver before anything loads. Tests
 * then load a file into a shared asset, build objects from it and compare fields and references
 * with the JSON. Loading and building are separate steps: the asset is cached, while each build
 * makes its own objects with references inside that copy. Further tests cover settings cycles,
 * deferred template loads and the order in which overrides apply.
 */
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "test_types.h"

namespace pv::assets::testing {
namespace {

// A resolver that knows a single name. For others it returns null and puts the reason in the error
// text.
class SpriteAtlas : public Resolver<Sprite> {
 public:
  std::shared_ptr<Sprite> Resolve(std::string_view name, std::string& error) override {
    if (name == "Ui/Coin") return std::make_shared<Sprite>(Sprite{"Ui/Coin"});
    error = "no sprite '" + std::string(name) + "' in any atlas";
    return nullptr;
  }
};

// Four objects with three components: a Probe on the root and a Wheel on both Fork and Rear.
// Reference paths start at the root's name. The Probe comes before the objects it points to, so
// references can only be resolved once the tree exists. The limits leave out min on purpose, to
// show that a missing key keeps its default.
constexpr const char* kForklift = R"({
  "kind": "template",
  "root": {
    "name": "Forklift", "layer": "Cargo", "tag": "Player",
    "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
    "components": [
      {"type": "Probe", "fields": {
        "count": 7, "small": 255, "speed": 1.5, "precise": 0.25, "flag": true, "label": "lift", "mode": "Fast",
        "size": [1, 2], "offset": [0, 1, 0], "bounds": [1, 2, 3, 4], "turn": [0, 0, 90], "tint": "#FF000080",
        "ids": [3, 1, 2], "limits": {"max": 5}, "ranges": [{"min": 1}, {"min": 2, "max": 3}],
        "target": "@Forklift/Body/Fork", "wheel": "@Forklift/Body/Fork", "wheels": ["@Forklift/Body/Fork", "@Forklift/Rear"],
        "reward": "settings/Reward.json", "spawn": "templates/Crate.json", "icon": "Ui/Coin"
      }}
    ],
    "children": [
      {"name": "Body", "children": [
        {"name": "Fork", "components": [{"type": "Wheel", "fields": {"radius": 0.5}}]}
      ]},
      {"name": "Rear", "active": false, "components": [{"type": "Wheel", "enabled": false}]}
    ]
  }
})";

class TemplateTest : public ContentTest {
 protected:
  void SetUp() override {
    // The empty entry keeps its place in the list, so Cargo is layer 2 and not 1.
    Write("project.json", R"({"scenes": ["Main"], "physics": {"layers": ["Default", "", "Cargo"]}})");
    Write("templates/Forklift.json", kForklift);
    Write("templates/Crate.json", R"({"kind": "template", "root": {"name": "Crate"}})");
    Write("settings/Reward.json", R"({"kind": "settings", "type": "Reward", "fields": {"coins": 50}})");
    // Called for its effect, as the result is not used: the layer names that the templates use
    // come from project.json.
    content().project();
    // Must come before the forklift is loaded, because its icon field is an error while Sprite has
    // no resolver.
    content().SetResolver<Sprite>("sprite", std::make_shared<SpriteAtlas>());
  }
};

TEST_F(TemplateTest, InstantiatesTheTreeWithEveryKindOfField) {
  auto forklift = content().LoadTemplate("templates/Forklift.json");
  EXPECT_EQ(forklift->objectCount(), 4);
  EXPECT_EQ(forklift->componentCount(), 3);
  SceneObject& root = content().Instantiate(*forklift);

  EXPECT_EQ(root.name(), "Forklift");
  EXPECT_EQ(root.layer(), 2);
  EXPECT_EQ(root.tag(), "Player");
  EXPECT_EQ(root.transform().localPosition(), Vec3(1, 2, 3));
  // Compared with a tolerance because the angle has been through a conversion and back, which is
  // not exact in floats.
  EXPECT_NEAR(root.transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(root.transform().localScale(), Vec3(2, 2, 2));

  auto* probe = root.GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 7);
  // 255 is the largest value the field accepts.
  EXPECT_EQ(probe->small, 255);
  EXPECT_FLOAT_EQ(probe->speed, 1.5f);
  EXPECT_DOUBLE_EQ(probe->precise, 0.25);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->label, "lift");
  EXPECT_EQ(probe->mode, Mode::Fast);
  EXPECT_EQ(probe->size, Vec2(1, 2));
  EXPECT_EQ(probe->bounds, Vec4(1, 2, 3, 4));
  EXPECT_NEAR(math::ToEuler(probe->turn).z, 90, 1e-3);
  EXPECT_FLOAT_EQ(probe->tint.r, 1);
  EXPECT_FLOAT_EQ(probe->tint.g, 0);
  // The last two digits of #FF000080 are alpha: hexadecimal 80 is 128, and 128 / 255 is about
  // 0.502.
  EXPECT_NEAR(probe->tint.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(probe->ids, (std::vector<int>{3, 1, 2}));
  EXPECT_FLOAT_EQ(probe->limits.min, 0);  // not in the file: keeps the value from code
  EXPECT_FLOAT_EQ(probe->limits.max, 5);
  ASSERT_EQ(probe->ranges.size(), 2u);
  EXPECT_FLOAT_EQ(probe->ranges[1].max, 3);

  // References point into this instance, not into the check build made while loading.
  SceneObject* fork = root.scene()->Find("Forklift/Body/Fork");
  ASSERT_NE(fork, nullptr);
  EXPECT_EQ(probe->target.get(), fork);
  EXPECT_EQ(probe->wheel.get(), fork->GetComponent<Wheel>());
  EXPECT_FLOAT_EQ(probe->wheel->radius, 0.5f);
  ASSERT_EQ(probe->wheels.size(), 2u);
  // Rear is inactive, yet it can be found by path and be the target of a reference.
  EXPECT_EQ(probe->wheels[1].get(), root.scene()->Find("Forklift/Rear")->GetComponent<Wheel>());

  EXPECT_EQ(probe->reward->coins, 50);
  // Compares pointers and not contents: the field and a direct load must share one cached asset.
  EXPECT_EQ(probe->reward, content().LoadSettings<Reward>("settings/Reward.json"));
  EXPECT_EQ(probe->spawn, content().LoadTemplate("templates/Crate.json"));
  EXPECT_EQ(probe->icon->name, "Ui/Coin");

  // Inactive objects and disabled components as written.
  SceneObject* rear = root.scene()->Find("Forklift/Rear");
  EXPECT_FALSE(rear->activeSelf());
  EXPECT_FALSE(rear->GetComponent<Wheel>()->enabled());
}

TEST_F(TemplateTest, FieldsAndInjectionComeBeforeAwakeAndEachInstanceIsItsOwn) {
  auto forklift = content().LoadTemplate("templates/Forklift.json");
  SceneObject& parent = engine->CreateObject("Parent");
  // Starts at -1 so that a callback that never ran is not mistaken for one that ran before any
  // Awake.
  int probeAwakeCallsAtInjection = -1;
  // The callback gets the root with its components in place but not yet awake, which is the moment
  // to inject what Awake will need.
  SceneObject& first = content().Instantiate(*forklift, {.parent = &parent.transform(), .beforeActivation = [&](SceneObject& root) {
    probeAwakeCallsAtInjection = root.GetComponent<Probe>()->awakeCalls;
  }});
  SceneObject& second = content().Instantiate(*forklift);

  EXPECT_EQ(probeAwakeCallsAtInjection, 0);
  EXPECT_EQ(first.transform().parent(), &parent.transform());
  EXPECT_TRUE(first.GetComponent<Probe>()->awakeSawFields);
  EXPECT_EQ(first.GetComponent<Probe>()->awakeCalls, 1);
  EXPECT_NE(second.GetComponent<Probe>()->target.get(), first.GetComponent<Probe>()->target.get());
  // The second copy has no parent, so the top of its target's tree is Forklift. A target in the
  // first copy would lead up to Parent.
  EXPECT_EQ(second.GetComponent<Probe>()->target->transform().root().sceneObject().name(), "Forklift");
}

TEST_F(TemplateTest, SettingsAreCachedTypedAndMayReferEachOtherInACycle) {
  // Loop points to Back and Back points to Loop. Loading can end only if an asset can be found
  // again while its own fields are still being read.
  Write("resources/Common/Loop.json", R"({"kind": "settings", "type": "Reward", "fields": {"coins": 1, "next": "settings/Back.json"}})");
  Write("settings/Back.json", R"({"kind": "settings", "type": "Reward", "fields": {"coins": 2, "next": "resources/Common/Loop.json"}})");

  // A resource name leaves out the folder and the extension: Common/Loop stands for
  // resources/Common/Loop.json.
  auto loop = content().LoadSettingsResource<Reward>("Common/Loop");
  EXPECT_EQ(loop->coins, 1);
  EXPECT_EQ(loop->next->coins, 2);
  EXPECT_EQ(loop->next->next, loop);
  EXPECT_EQ(loop->assetPath(), "resources/Common/Loop.json");
  // Paths are normalised before the cache is searched, so another spelling of the same path gives
  // the same asset.
  EXPECT_EQ(content().LoadSettings("./settings/../resources/Common/Loop.json"), loop);
  // The file is good and the caller asked for the wrong type, hence a logic_error and not a
  // ContentError.
  EXPECT_THROW(content().LoadSettings<OtherSettings>("settings/Reward.json"), std::logic_error);
  loop->next.reset();  // break the cycle so the test leaves nothing behind
}

// A list of template references checks only that each names a file; a broken template shows up
// when it is first loaded.
TEST_F(TemplateTest, ATemplateReferenceLoadsOnFirstUse) {
  Write("templates/Broken.json", R"({"kind": "template", "root": {"name": "B", "components": [{"type": "Nope"}]}})");
  // The null entry is allowed and keeps its place in the list as an empty reference.
  Write("settings/Levels.json", R"({"kind": "settings", "type": "LevelList", "fields": {"levels": ["templates/Crate.json", "templates/Broken.json", null]}})");
  auto list = content().LoadSettings<LevelList>("settings/Levels.json");
  ASSERT_EQ(list->levels.size(), 3u);
  EXPECT_EQ(list->levels[0].assetPath(), "templates/Crate.json");
  EXPECT_EQ(list->levels[0].Load(), content().LoadTemplate("templates/Crate.json"));
  EXPECT_THROW(list->levels[1].Load(), ContentError);
  EXPECT_FALSE(list->levels[2]);
  // Loading an empty reference is a mistake by the caller, so test the reference first where a
  // list may hold null.
  EXPECT_THROW(list->levels[2].Load(), std::logic_error);

  // One path names no file and the other leaves the assets folder. Both are reported, in list
  // order, so the first does not hide the second.
  Write("settings/Missing.json", R"({"kind": "settings", "type": "LevelList", "fields": {"levels": ["templates/None.json", "../Out.json"]}})");
  try {
    content().LoadSettings("settings/Missing.json");
    FAIL() << "expected the missing files to be reported";
  } catch (const ContentError& e) {
    ASSERT_EQ(e.problems().size(), 2u);
    EXPECT_EQ(e.problems()[0].ToString(), "settings/Missing.json: /fields/levels/0: cannot find the template 'templates/None.json': no such file");
    EXPECT_EQ(e.problems()[1].ToString(),
              "settings/Missing.json: /fields/levels/1: cannot find the template '../Out.json': expected a path inside the assets folder");
  }
}

// Content known to have passed the check as a whole loads a file without building it first; so a
// problem that still got in (an edit its stamp could not see) shows only when it is built.
TEST_F(TemplateTest, CheckedContentLoadsWithoutItsScratchBuild) {
  Write("templates/BadField.json",
        R"({"kind": "template", "root": {"name": "P", "components": [{"type": "Probe", "fields": {"count": "many"}}]}})");
  // The same file read the normal way fails at once, which shows that the difference below comes
  // from the mark alone.
  EXPECT_THROW(content().LoadTemplate("templates/BadField.json"), ContentError);

  // A second Content over the same folder, because the first one has already recorded this file as
  // failed.
  Content checked(engine.engine(), root.path());
  // Has to be set before the load, since it is the load that skips the trial build.
  checked.MarkChecked();
  std::shared_ptr<const Template> loaded = checked.LoadTemplate("templates/BadField.json");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(engine->scenes().activeScene().GetRootObjects().size(), 0u);
  try {
    checked.Instantiate(*loaded);
    FAIL() << "expected the field to be reported when built";
  } catch (const ContentError& e) {
    ASSERT_EQ(e.problems().size(), 1u);
    // Although the problem is found only while building, it still names the template's file and
    // the path inside it.
    EXPECT_EQ(e.problems()[0].file, "templates/BadField.json");
    EXPECT_EQ(e.problems()[0].jsonPath, "/root/components/0/fields/count");
  }
  EXPECT_EQ(engine->scenes().activeScene().GetRootObjects().size(), 0u);  // nothing half-built is left
}

// A scene places copies of a template: each keeps its own references inside itself (by the
// template's root name, however the copy is named), overrides read after the template's fields
// and may point at the scene's objects, and an instance inside a template is overridden again by
// the instance of that template.
TEST_F(TemplateTest, InstanceEntriesCopyATemplateWithOverrides) {
  // Changes the inner forklift at two depths: the empty path is the root of the copy, and
  // Body/Fork is an object inside it.
  Write("templates/Pair.json", R"({"kind": "template", "root": {"name": "Pair", "children": [
    {"template": "templates/Forklift.json", "name": "Inner",
     "overrides": [{"path": "Body/Fork", "type": "Wheel", "fields": {"radius": 2}},
                   {"path": "", "type": "Probe", "fields": {"label": "inner", "count": 1}}]}]}})");
  // Left changes only its name and position. Right overrides fields with references to the scene's
  // own objects and adds a child. The Pair entry reaches into a forklift that Pair has already
  // overridden.
  Write("scenes/Main.json", R"({"kind": "scene", "objects": [
    {"name": "Marker"},
    {"template": "templates/Forklift.json", "name": "Left", "position": [5, 0, 0]},
    {"template": "templates/Forklift.json", "name": "Right", "active": false,
     "overrides": [{"path": "", "type": "Probe", "fields": {"count": 9, "target": "@Marker", "wheel": "@Left/Body/Fork"}}],
     "children": [{"name": "Extra"}]},
    {"template": "templates/Pair.json",
     "overrides": [{"path": "Inner", "type": "Probe", "fields": {"count": 3}}]}
  ]})");
  Scene scene("Main", engine.engine());
  // Built straight into a scene made by hand, without the loading subsystem; activation is a
  // separate step afterwards.
  BuiltObjects built = content().Build(content().LoadScene("Main")->roots(), scene, nullptr, "scenes/Main.json");
  built.Activate();

  SceneObject* left = scene.Find("Left");
  SceneObject* right = scene.Find("Right");
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->transform().localPosition(), Vec3(5, 0, 0));
  EXPECT_EQ(right->transform().localPosition(), Vec3(1, 2, 3));  // the template's
  EXPECT_EQ(right->layer(), 2);
  EXPECT_FALSE(right->activeSelf());
  // Children listed in the entry are added beside those of the template, as Right keeps its Rear
  // too.
  EXPECT_NE(scene.Find("Right/Extra"), nullptr);

  auto* leftProbe = left->GetComponent<Probe>();
  EXPECT_EQ(leftProbe->count, 7);
  // The template says @Forklift/Body/Fork. That root name means the copy's own root, even though
  // this copy is called Left.
  EXPECT_EQ(leftProbe->target.get(), scene.Find("Left/Body/Fork"));
  auto* rightProbe = right->GetComponent<Probe>();
  EXPECT_EQ(rightProbe->count, 9);
  EXPECT_EQ(rightProbe->label, "lift");  // not overridden
  EXPECT_EQ(rightProbe->target.get(), scene.Find("Marker"));
  // An override is resolved against the scene, so one copy can point into another.
  EXPECT_EQ(rightProbe->wheel.get(), scene.Find("Left/Body/Fork")->GetComponent<Wheel>());
  // This list was not overridden, so its references stay inside Right.
  EXPECT_EQ(rightProbe->wheels[1].get(), scene.Find("Right/Rear")->GetComponent<Wheel>());

  auto* innerProbe = scene.Find("Pair/Inner")->GetComponent<Probe>();
  EXPECT_EQ(innerProbe->label, "inner");
  // The forklift says 7, Pair changes it to 1 and the scene changes that to 3: the outermost
  // override is applied last. The label, which the scene does not mention, keeps the value from
  // Pair.
  EXPECT_EQ(innerProbe->count, 3);
  EXPECT_EQ(innerProbe->target.get(), scene.Find("Pair/Inner/Body/Fork"));
  EXPECT_FLOAT_EQ(scene.Find("Pair/Inner/Body/Fork")->GetComponent<Wheel>()->radius, 2);
  // The override to 2 touches that one copy; the shared template and its other copies keep 0.5.
  EXPECT_FLOAT_EQ(scene.Find("Left/Body/Fork")->GetComponent<Wheel>()->radius, 0.5f);
}

TEST(ProjectTest, ReadsScenesVersionLayersAndConstants) {
  pv::testing::TempDir dir;
  // The stream is a temporary, destroyed at the end of this statement, so the file is written out
  // and closed before it is loaded.
  std::ofstream(dir.path() / "project.json") << R"({
    "version": "1.4.2", "scenes": ["Splash", "Loading"],
    "physics": {"layers": ["Default", "Cargo", "Fork"], "ignoreCollisions": [["Cargo", "Fork"]]},
    "constants": {"ads.appKey": "k-123", "geo.url": "http://localhost"}
  })";
  Problems problems;
  // Faults are gathered in the list passed in, which must be checked before the project is used.
  Project project = Project::Load(dir.path() / "project.json", "project.json", problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(project.version, "1.4.2");
  EXPECT_EQ(project.scenes.front(), "Splash");
  EXPECT_EQ(project.physics.IndexOf("Fork"), 2);
  // Cargo is layer 1 and Fork is layer 2. The pair is written once in the file but holds in both
  // directions, and it does not stop a layer from colliding with itself or with Default.
  EXPECT_FALSE(project.physics.Collides(1, 2));
  EXPECT_FALSE(project.physics.Collides(2, 1));
  EXPECT_TRUE(project.physics.Collides(1, 1));
  EXPECT_TRUE(project.physics.Collides(0, 2));
  EXPECT_EQ(project.Constant("ads.appKey"), "k-123");
  // Two ways to look up a constant: this one returns nothing for an unknown key, for optional
  // values, and the other throws, for required ones.
  EXPECT_EQ(project.FindConstant("nope"), std::nullopt);
  EXPECT_THROW(project.Constant("nope"), std::out_of_range);
}

}  // namespace
}  // namespace pv::assets::testing
