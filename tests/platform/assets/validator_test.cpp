/*
 * Each test writes a small content folder, runs the validator over it and compares the printed
 * problem lines, the return value and the summary. The checks registered at the top add rules of
 * their own: one compares two fields of a settings file, the others walk the object tree built
 * from a template. The quick template check also reports a tree that was woken, so exact
 * comparisons of the output fail if building one for a check activates it. The expected texts fix
 * the order of the lines as well as their wording.
 */
#include "platform/assets/validator.h"

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "test_types.h"

namespace pv::assets::testing {
namespace {

// A rule the field reader cannot see, checked by a settings check.
class Quota : public SettingsAsset {
 public:
  // Both start at 0, which the check below accepts, since only a strictly greater least is
  // reported.
  int least = 0, most = 0;
  // The reader is handed one field at a time, so a rule that relates the two has to wait until
  // both are filled.
  void VisitFields(FieldReader& f) { f("least", least)("most", most); }
};
PV_REGISTER_SETTINGS(Quota, "Quota");
// Equal values pass: least 1 with most 2 is fine, least 3 with most 2 is reported. The path is
// spelled by hand and must follow the key used in VisitFields.
PV_REGISTER_SETTINGS_CHECK(Quota, [](const Quota& quota, CheckContext& context) {
  if (quota.least > quota.most) context.Report(quota.assetPath(), "/fields/least", "expected at most 'most'");
});

// And one of built templates: wheels wider than 10 are refused, and nothing built for it wakes.
PV_REGISTER_TEMPLATE_CHECK(CheckDepth::Quick, [](const Template& source, SceneObject& root, CheckContext& context) {
  // The argument true takes in components on inactive objects. The tree under check is not active,
  // and the cart test also hides its widest wheel under a child with active false.
  for (Wheel* wheel : root.GetComponentsInChildren<Wheel>(true)) {
    // PathOf gives the component's place in the file, such as /root/children/1/components/1, and
    // the field is appended to it. A radius of exactly 10 passes.
    if (wheel->radius > 10) context.Report(source.assetPath(), CheckContext::PathOf(root, *wheel) + "/fields/radius", "too wide");
  }
  if (root.activeInHierarchy()) context.Report(source.assetPath(), "/root", "woken for a check");
});

// An authoring rule for the thorough pass only: wheels narrower than 0.5 look odd.
PV_REGISTER_TEMPLATE_CHECK(CheckDepth::Thorough, [](const Template& source, SceneObject& root, CheckContext& context) {
  for (Wheel* wheel : root.GetComponentsInChildren<Wheel>(true)) {
    if (wheel->radius < 0.5f) context.Report(source.assetPath(), CheckContext::PathOf(root, *wheel) + "/fields/radius", "rather narrow");
  }
});

class ValidatorTest : public ContentTest {
 protected:
  // Clears both streams first, so that what they hold afterwards comes from this run alone. The
  // result is 0 without problems and 1 with some.
  int Run() {
    out.str("");
    summary.str("");
    return RunValidator(content(), out, summary);
  }
  std::ostringstream out, summary;
};

TEST_F(ValidatorTest, ValidContentPasses) {
  // Every reference here resolves: Hud's parent is in the scene list and the reward's prefab
  // exists. The text file must be passed over without a line.
  Write("project.json", R"({"scenes": ["Main", "Hud"]})");
  Write("scenes/Main.json", R"({"kind": "scene", "objects": [{"name": "Crate", "components": [{"type": "Wheel"}]}]})");
  Write("scenes/Hud.json", R"({"kind": "scene", "parent": "Main"})");
  Write("templates/Crate.json", R"({"kind": "template", "root": {"name": "Crate"}})");
  Write("settings/Reward.json", R"({"kind": "settings", "type": "Reward", "fields": {"prefab": "templates/Crate.json"}})");
  Write("notes.txt", "not content");

  EXPECT_EQ(Run(), 0) << out.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(summary.str().find("no problems"), std::string::npos);
}

TEST_F(ValidatorTest, ListsEveryProblemOnceAsFilePathMessage) {
  Write("project.json", R"({"scenes": ["Main", "Missing"]})");
  Write("scenes/Main.json", R"({"kind": "scene", "parent": "Elsewhere", "objects": [
    {"name": "A", "components": [{"type": "Probe", "fields": {"spawn": "templates/Bad.json"}}]}]})");
  // Two files refer to this broken template. Its own fault must be listed once, while each
  // referring field gets a line of its own.
  Write("templates/Bad.json", R"({"kind": "template", "root": {"name": "Bad", "components": [{"type": "Wheel", "fields": {"radius": "big"}}]}})");
  Write("templates/User.json", R"({"kind": "template", "root": {"name": "U", "components": [{"type": "Probe", "fields": {"spawn": "templates/Bad.json"}}]}})");
  Write("templates/Scene.json", R"({"kind": "scene"})");
  // The text stops after 20 characters, which is why the expected message points at column 21.
  Write("settings/Broken.json", "{\"kind\": \"settings\",");
  Write("settings/Unknown.json", R"({"type": "Reward"})");

  EXPECT_EQ(Run(), 1);
  // A broken template is listed right after the scene that refers to it, and project.json comes
  // last. Main.json has two lines and the six other files one each, which makes 8.
  const std::string expected =
      "scenes/Main.json: /parent: expected another scene of the project's scene list, found 'Elsewhere'\n"
      "scenes/Main.json: /objects/0/components/0/fields/spawn: cannot load the template 'templates/Bad.json'\n"
      "templates/Bad.json: /root/components/0/fields/radius: expected a number, found a string \"big\"\n"
      "settings/Broken.json: /: malformed JSON at line 1, column 21: syntax error while parsing object key - unexpected end of input; expected string literal\n"
      "settings/Unknown.json: /kind: expected a content file with \"kind\": \"template\", \"settings\" or \"scene\"\n"
      "templates/Scene.json: /: expected scene files in the folder scenes/\n"
      "templates/User.json: /root/components/0/fields/spawn: cannot load the template 'templates/Bad.json'\n"
      "project.json: /scenes/1: expected a scene file scenes/Missing.json\n";
  EXPECT_EQ(out.str(), expected);
  EXPECT_NE(summary.str().find("8 problems in 7 files"), std::string::npos) << summary.str();
}

TEST_F(ValidatorTest, RegisteredChecksSeeSettingsOfTheirTypeAndBuiltTemplates) {
  Write("project.json", R"({"scenes": ["Main"]})");
  Write("scenes/Main.json", R"({"kind": "scene"})");
  Write("settings/Fine.json", R"({"kind": "settings", "type": "Quota", "fields": {"least": 1, "most": 2}})");
  Write("settings/Upside.json", R"({"kind": "settings", "type": "Quota", "fields": {"least": 3, "most": 2}})");
  // Indices in the expected paths count from 0: Back is child 1, and its wheel is component 1
  // because the Probe comes before it.
  Write("templates/Cart.json", R"({"kind": "template", "root": {"name": "Cart", "children": [
    {"name": "Front", "components": [{"type": "Wheel", "fields": {"radius": 1}}]},
    {"name": "Back", "active": false, "components": [{"type": "Probe"}, {"type": "Wheel", "fields": {"radius": 12}}]},
    {"name": "Spare", "components": [{"type": "Wheel", "fields": {"radius": 0.25}}]}]}})");

  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(out.str(),
            "settings/Upside.json: /fields/least: expected at most 'most'\n"
            "templates/Cart.json: /root/children/1/components/1/fields/radius: too wide\n"
            "templates/Cart.json: /root/children/2/components/0/fields/radius: rather narrow\n");

  // The quick depth leaves out the thorough rule, so the wheel of radius 0.25 is no longer listed.
  // ToString gives the same text as the printed line, without the line break.
  std::vector<std::string> quick;
  for (const Problem& p : ValidateContent(content(), CheckDepth::Quick)) quick.push_back(p.ToString());
  EXPECT_EQ(quick, (std::vector<std::string>{"settings/Upside.json: /fields/least: expected at most 'most'",
                                             "templates/Cart.json: /root/children/1/components/1/fields/radius: too wide"}));
}

TEST_F(ValidatorTest, AMissingProjectFileOrFolderIsAProblem) {
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(out.str().find("project.json: /: cannot open the file"), std::string::npos) << out.str();

  // A second Content on a folder that does not exist. Run() is tied to the fixture's content, so
  // this one is validated directly with streams of its own.
  Content elsewhere(engine.engine(), root.path() / "nope");
  std::ostringstream lines, quiet;
  EXPECT_EQ(RunValidator(elsewhere, lines, quiet), 1);
  EXPECT_NE(lines.str().find("expected an assets folder"), std::string::npos);
}

// A template file that is a folder or a FIFO (an author's slip, a damaged copy) is named as a
// problem; the check never waits for a writer.
TEST_F(ValidatorTest, ATemplateFileThatIsNoRegularFileIsAProblem) {
  Write("project.json", R"({"scenes": ["Main"]})");
  Write("scenes/Main.json", R"({"kind": "scene", "objects": [{"template": "templates/Folder.json"},
                                                               {"template": "templates/Fifo.json"}]})");
  std::filesystem::create_directories(root.path() / "templates/Folder.json");
  // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody does
  // here, so a plain open would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((root.path() / "templates/Fifo.json").c_str(), 0600), 0);
  EXPECT_EQ(Run(), 1);
  // Only the start of each line is compared, which leaves the rest of the message free and allows
  // other lines in the output.
  for (const char* line : {"templates/Folder.json: /: cannot open the file (not a regular file",
                           "templates/Fifo.json: /: cannot open the file (not a regular file"}) {
    EXPECT_NE(out.str().find(line), std::string::npos) << out.str();
  }
}

}  // namespace
}  // namespace pv::assets::testing
