/*
 * Checks animators that are written as JSON in template files instead of built in code. The
 * fixture puts a small project into a temporary folder, and Content loads, instantiates or
 * validates it from there. One test plays a complete window animation through the engine's frames,
 * one has the validator look for clip paths without an object, and a table of broken fields checks
 * that loading names the exact place and problem. Reported places are JSON paths, so they depend
 * on the layout that WriteWindow produces.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/test_engine.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/assets/content.h"
#include "platform/assets/registry.h"
#include "platform/assets/validator.h"
#include "platform/engine/scene_object.h"

namespace pv::anim {
namespace {

// Takes the "InvokeEvent" that clips call at their end, as the game's relays do.
class EndProbe : public Component, public IAnimationEventReceiver {
 public:
  std::vector<std::string> received;
  // Returning false tells the sender that this component did not take the event. Just the string
  // parameter is kept, which is enough to see which clip sent it.
  bool OnAnimationEvent(std::string_view function, const AnimationEventArgs& args) override {
    if (function != "InvokeEvent") return false;
    received.push_back(args.stringParameter);
    return true;
  }
};
// The registered name is what the "type" field of a component in the templates refers to.
PV_REGISTER_COMPONENT(EndProbe, "EndProbe");

// A window: a trigger plays "show", whose end goes on to "idle"; the panel slides in, its glow
// switches on half way, and the end calls InvokeEvent.
constexpr const char* kWindowFields = R"({
  "speed": 2,
  "parameters": [{"name": "showSpeed", "type": "Float", "value": 0.5}, {"name": "shown", "type": "Bool"}],
  "states": [
    {"name": "idle", "clip": "idle"},
    {"name": "show", "clip": "show", "speedParameter": "showSpeed", "next": "idle"}
  ],
  "triggers": [{"name": "show", "state": "show"}],
  "clips": [
    {"name": "idle", "length": 1, "loop": true},
    {"name": "show", "length": 0.5,
     "tracks": [
       {"path": "Panel", "property": "Position", "interpolation": "Smooth",
        "keys": [{"time": 0, "value": [0, -100, 0]}, {"time": 0.5, "value": [0, 0, 0]}]},
       {"path": "Panel/Glow", "property": "Active",
        "keys": [{"time": 0, "value": false}, {"time": 0.25, "value": true}]},
       {"property": "Scale", "keys": [{"time": 0, "value": [1, 1, 1], "interpolation": "Linear"}]}
     ],
     "events": [{"time": 0.5, "function": "InvokeEvent", "stringParameter": "shown"}]}
  ]
})";

class AnimatorContentTest : public ::testing::Test {
 protected:
  // `content` is already built when this body runs, on a folder that is still empty. It reads
  // files on demand, which lets each test write its template first.
  AnimatorContentTest() {
    Attach(engine.engine());
    Write("project.json", R"({"scenes": ["Main"]})");
  }

  // Makes the folders on the way and replaces a file that exists, so a test can write a corrected
  // template over a broken one.
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::path file = root.path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // Pastes the given text unchanged as the "fields" object, so it must be complete JSON. The
  // Animator is the second component, which is why the expected paths contain components/1, and
  // Panel with its child Glow is what the clip paths have to match.
  void WriteWindow(const std::string& animatorFields) {
    Write("templates/Window.json", R"({"kind": "template", "root": {"name": "Window",
      "components": [{"type": "EndProbe"}, {"type": "Animator", "fields": )" + animatorFields + R"(}],
      "children": [{"name": "Panel", "children": [{"name": "Glow"}]}]}})");
  }

  pv::testing::TestEngine engine;
  pv::testing::TempDir root;
  // Declared after the engine and the folder because it uses both, and is therefore destroyed
  // before them.
  assets::Content content{engine.engine(), root.path()};
};

TEST_F(AnimatorContentTest, PlaysAnAnimatorWrittenInATemplate) {
  WriteWindow(kWindowFields);
  SceneObject& window = content.Instantiate(*content.LoadTemplate("templates/Window.json"));
  auto& animator = *window.GetComponent<Animator>();
  SceneObject& panel = window.transform().Find("Panel")->sceneObject();
  SceneObject& glow = window.transform().Find("Panel/Glow")->sceneObject();
  // Nothing has been played yet, so the animator is in the first state of its list.
  engine.Frames(1);
  EXPECT_TRUE(animator.IsInState("idle"));
  EXPECT_FLOAT_EQ(animator.speed(), 2);
  EXPECT_FLOAT_EQ(animator.GetFloat("showSpeed"), 0.5f);

  // Speed 2 × 0.5: the 0.5 s clip takes 0.5 s.
  animator.SetTrigger("show");
  // 0.2 s lies before the middle of the clip at 0.25 s: the glow is still off and the panel has
  // covered less than half of its way from -100 to 0.
  engine.Seconds(0.2);
  EXPECT_FALSE(glow.activeSelf());
  EXPECT_LT(panel.transform().localPosition().y, -50);
  // 0.3 s is past the glow's key at 0.25 s but before the end event at 0.5 s.
  engine.Seconds(0.1);
  EXPECT_TRUE(glow.activeSelf());
  EXPECT_TRUE(window.GetComponent<EndProbe>()->received.empty());
  // 0.55 s in all passes the end: the event fires, "next" leads back to idle, and since the idle
  // clip has no tracks the panel stays at 0.
  engine.Seconds(0.25);
  EXPECT_EQ(window.GetComponent<EndProbe>()->received, (std::vector<std::string>{"shown"}));
  EXPECT_FLOAT_EQ(panel.transform().localPosition().y, 0);
  EXPECT_TRUE(animator.IsInState("idle"));
}

TEST_F(AnimatorContentTest, TheValidatorReportsAClipPathThatNamesNoObject) {
  // project.json lists Main, so an empty scene is supplied and the misspelt path remains the one
  // problem to find.
  Write("scenes/Main.json", R"({"kind": "scene", "objects": []})");
  std::string broken = kWindowFields;
  // Both spellings have 10 characters. The text occurs once, in the second track of the second
  // clip, hence clips/1/tracks/1 in the expected path.
  broken.replace(broken.find("Panel/Glow"), 10, "Panel/Glwo");
  WriteWindow(broken);
  assets::Problems problems = assets::ValidateContent(content);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].file, "templates/Window.json");
  EXPECT_EQ(problems[0].jsonPath, "/root/components/1/fields/clips/1/tracks/1/path");
  EXPECT_EQ(problems[0].message, "clip 'show' animates 'Panel/Glwo', which names no object below 'Window'");

  // The same template with the object there has nothing to report.
  assets::Content fixed(engine.engine(), root.path());
  // Validation by `fixed` comes after this write, and as a separate Content it has loaded nothing
  // from the broken template.
  WriteWindow(kWindowFields);
  EXPECT_TRUE(assets::ValidateContent(fixed).empty());
}

// One row of the table below: animator fields with a single mistake, and where and how loading
// should report it. An empty jsonPath means the fields object itself.
struct BadField {
  const char* fields;
  const char* jsonPath;  // below the animator's fields
  const char* message;   // matched as a substring
  // GoogleTest finds this by argument-dependent lookup and prints the expected message as the
  // parameter, which makes a failing row easy to recognise.
  friend void PrintTo(const BadField& c, std::ostream* out) { *out << c.message; }
};

// Joins the template fixture with a parameter, so each row gets its own engine, folder and
// Content.
class AnimatorContentRejects : public AnimatorContentTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(AnimatorContentRejects, NamesThePathAndTheProblem) {
  WriteWindow(GetParam().fields);
  std::string expectedPath = std::string("/root/components/1/fields") + GetParam().jsonPath;
  try {
    content.LoadTemplate("templates/Window.json");
    // Reached just when no exception came; FAIL also returns from the test.
    FAIL() << "loaded";
  } catch (const assets::ContentError& error) {
    bool found = false;
    for (const assets::Problem& problem : error.problems()) {
      // Place and message have to match in the same problem; two problems that are each half right
      // do not count.
      found |= problem.jsonPath == expectedPath && problem.message.find(GetParam().message) != std::string::npos;
    }
    EXPECT_TRUE(found) << error.what();
    // One mistake must give one problem, so a fault found early may not set off further reports
    // about the same field.
    EXPECT_EQ(error.problems().size(), 1u) << error.what();
  }
}

// The path goes as deep as the mistake can be pinned to. A key without "value" is reported at that
// key, keys at 1 and then 0.5 at their track because the order concerns them together, and an
// event at 2 s in a clip of 1 s at the event. A state that plays an unknown clip is reported at
// the fields object, with an empty path, since states and clips are separate lists there.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorContentRejects,
    ::testing::Values(
        BadField{R"({"clips": [{"name": "a", "length": 1, "tracks": [{"path": "Panel", "property": "Position",
                   "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1}]}]}]})",
                 "/clips/0/tracks/0/keys/1", "expected a field 'value'"},
        BadField{R"({"clips": [{"name": "a", "length": 1, "tracks": [{"path": "Panel", "property": "Position",
                   "keys": [{"time": 1, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}]}]})",
                 "/clips/0/tracks/0", "are not in time order"},
        BadField{R"({"clips": [{"name": "a", "length": 1, "tracks": [{"path": "Panel", "property": "Colour",
                   "keys": [{"time": 0, "value": [0, 0, 0]}]}]}]})",
                 "/clips/0/tracks/0/property", "expected one of \"Position\""},
        BadField{R"({"clips": [{"name": "a", "length": 1, "tracks": [{"path": "Panel", "property": "Active",
                   "keys": [{"time": 0, "value": [1, 0, 0]}]}]}]})",
                 "/clips/0/tracks/0/keys/0/value", "expected a bool"},
        BadField{R"({"clips": [{"name": "a", "length": -1}]})", "/clips/0", "expected a length of 0 or more seconds"},
        BadField{R"({"clips": [{"name": "a", "length": 1, "colour": 3}]})", "/clips/0/colour", "unknown field 'colour'"},
        BadField{R"({"clips": [{"name": "a", "length": 1, "events": [{"time": 2, "function": "InvokeEvent"}]}]})",
                 "/clips/0/events/0", "event 'InvokeEvent' of clip 'a' lies outside the clip"},
        BadField{R"({"parameters": [{"name": "speed", "type": "Float", "value": "fast"}]})", "/parameters/0/value",
                 "expected a number"},
        BadField{R"({"states": [{"name": "idle", "clip": "walk"}]})", "",
                 "state 'idle' plays clip 'walk', which does not exist"},
        BadField{R"({"states": "idle"})", "/states", "expected an array"}));

}  // namespace
}  // namespace pv::anim
