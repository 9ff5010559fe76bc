// Broken content: every case must fail to load with a problem naming the file, the JSON path and
// what was expected.
#include <cctype>

#include "test_types.h"

namespace pv::assets::testing {
namespace {

// One row of the table below. The strings are held as bare pointers and not copied, so they must
// be literals or come from objects that live as long as the table does.
struct BrokenCase {
  const char* what;
  const char* file;  // the file the test loads, written with `json`
  const char* json;
  // The file and the JSON path are compared for equality. An empty path stands for a problem with
  // the file as a whole, such as malformed JSON.
  Problem expected;  // the message is matched as a substring
};
// GoogleTest finds this by argument-dependent lookup, so a failing case is shown by its
// description and not as raw bytes or pointers.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.what; }

// Wraps a JSON object of field values in a template whose root carries one Probe. The text must be
// a complete object, "{}" at the least, because the tail closes just the component, the list, the
// root and the file. A bad field is therefore reported under /root/components/0/fields. The root
// also has a Child without components, which the reference cases need.
std::string WithProbe(const char* fields) {
  return std::string(R"({"kind": "template", "root": {"name": "Root", "children": [{"name": "Child"}],
    "components": [{"type": "Probe", "fields": )") + fields + "}]}}";
}

// These strings are named objects because the table keeps the result of c_str(); a temporary would
// leave it with a dangling pointer. They must stay above the table: dynamic initialisation within
// a file runs from top to bottom, so the table would otherwise read strings that do not exist yet.
const std::string kWrongInteger = WithProbe(R"({"count": "seven"})");
// The field takes 0 to 255, so 300 is a valid integer that does not fit.
const std::string kOutOfRange = WithProbe(R"({"small": 300})");
const std::string kUnknownField = WithProbe(R"({"sped": 1})");
const std::string kBadEnum = WithProbe(R"({"mode": "Medium"})");
const std::string kShortVector = WithProbe(R"({"offset": [1, 2]})");
const std::string kBadColour = WithProbe(R"({"tint": "red"})");
// The first entry is good and the second has the misspelt key, so the expected path, ranges/1/mni,
// shows that the array index is carried into nested records.
const std::string kNestedUnknown = WithProbe(R"({"ranges": [{"min": 1}, {"mni": 2}]})");
// Well formed, with the prefix and the right root name, but Root has no child called Missing. Only
// the lookup can fail.
const std::string kDangling = WithProbe(R"({"target": "@Root/Missing"})");
// Root/Child does exist, so the missing @ is the one thing wrong here.
const std::string kNoReferencePrefix = WithProbe(R"({"target": "Root/Child"})");
// The object is found but has no components, which separates this failure from a dangling path.
const std::string kMissingComponent = WithProbe(R"({"wheel": "@Root/Child"})");
const std::string kMissingSettings = WithProbe(R"({"reward": "settings/Nope.json"})");
// The test body writes Other.json as a valid OtherSettings, so the file itself loads and the
// mismatch with the field's type is what gets reported.
const std::string kWrongSettingsType = WithProbe(R"({"reward": "settings/Other.json"})");
const std::string kNoResolver = WithProbe(R"({"icon": "Ui/Coin"})");
// The expected problem names the path that was asked for, ../elsewhere.json, with an empty JSON
// path, and not the template that holds the field.
const std::string kOutsideRoot = WithProbe(R"({"spawn": "../elsewhere.json"})");
// 200 nested arrays inside the outer object go well past the limit of 128. The brackets balance,
// so depth is the only fault and not the syntax.
const std::string kTooDeep = R"({"kind": "template", "root": )" + std::string(200, '[') + std::string(200, ']') + "}";

// Columns count from 1: in the first row the second line is two spaces, the quoted key in columns
// 3 to 8, a colon, a space and the brace in column 11, so the stray comma is in column 12. The
// number row uses -1e400 because a double ends near 1.8e308. A row's folder also selects the
// loader, so a scene case must be under scenes/ and a settings case under settings/.
const BrokenCase kCases[] = {
    {"malformed JSON", "templates/T.json", "{\"kind\": \"template\",\n  \"root\": {,}}",
     {"templates/T.json", "", "malformed JSON at line 2, column 12"}},
    {"nesting too deep", "templates/T.json", kTooDeep.c_str(), {"templates/T.json", "", "nesting deeper than 128 levels"}},
    {"number beyond the double range", "templates/T.json",
     R"({"kind": "template", "root": {"name": "R", "position": [0, -1e400, 0]}})",
     {"templates/T.json", "/root/position/1", "a number beyond the double range"}},
    {"not a content file", "templates/T.json", R"({"root": {}})", {"templates/T.json", "/kind", "expected a content file"}},
    {"wrong kind", "templates/T.json", R"({"kind": "settings", "type": "Reward"})",
     {"templates/T.json", "/kind", "expected a template file, this is a settings file"}},
    {"unknown component", "templates/T.json", R"({"kind": "template", "root": {"name": "R", "components": [{"type": "Nope"}]}})",
     {"templates/T.json", "/root/components/0/type", "unknown component type 'Nope'"}},
    {"unknown object key", "templates/T.json", R"({"kind": "template", "root": {"name": "R", "chidlren": []}})",
     {"templates/T.json", "/root/chidlren", "unknown field 'chidlren'"}},
    {"object without a name", "templates/T.json", R"({"kind": "template", "root": {"children": [{}], "name": "R"}})",
     {"templates/T.json", "/root/children/0/name", "expected a non-empty name"}},
    {"unknown layer", "templates/T.json", R"({"kind": "template", "root": {"name": "R", "layer": "Nope"}})",
     {"templates/T.json", "/root/layer", "expected a layer name"}},
    {"wrong type", "templates/T.json", kWrongInteger.c_str(),
     {"templates/T.json", "/root/components/0/fields/count", "expected an integer, found a string \"seven\""}},
    {"integer out of range", "templates/T.json", kOutOfRange.c_str(),
     {"templates/T.json", "/root/components/0/fields/small", "expected an integer from 0 to 255"}},
    {"unknown field", "templates/T.json", kUnknownField.c_str(),
     {"templates/T.json", "/root/components/0/fields/sped", "unknown field 'sped'"}},
    {"enum by a wrong name", "templates/T.json", kBadEnum.c_str(),
     {"templates/T.json", "/root/components/0/fields/mode", "expected one of \"Slow\", \"Fast\""}},
    {"vector of the wrong length", "templates/T.json", kShortVector.c_str(),
     {"templates/T.json", "/root/components/0/fields/offset", "expected an array of 3 numbers"}},
    {"colour", "templates/T.json", kBadColour.c_str(), {"templates/T.json", "/root/components/0/fields/tint", "expected a colour"}},
    {"unknown field in a nested record", "templates/T.json", kNestedUnknown.c_str(),
     {"templates/T.json", "/root/components/0/fields/ranges/1/mni", "unknown field 'mni'"}},
    {"dangling reference", "templates/T.json", kDangling.c_str(),
     {"templates/T.json", "/root/components/0/fields/target", "no object is at '@Root/Missing'"}},
    {"reference without @", "templates/T.json", kNoReferencePrefix.c_str(),
     {"templates/T.json", "/root/components/0/fields/target", "expected a reference to an object of this file"}},
    {"reference to an object without the component", "templates/T.json", kMissingComponent.c_str(),
     {"templates/T.json", "/root/components/0/fields/wheel", "expected an object with a Wheel component, '@Root/Child' has none"}},
    {"missing settings asset", "templates/T.json", kMissingSettings.c_str(),
     {"templates/T.json", "/root/components/0/fields/reward", "cannot load the settings asset 'settings/Nope.json'"}},
    {"settings asset of another type", "templates/T.json", kWrongSettingsType.c_str(),
     {"templates/T.json", "/root/components/0/fields/reward", "expected a Reward settings asset, 'settings/Other.json' is a OtherSettings"}},
    {"name without a resolver", "templates/T.json", kNoResolver.c_str(),
     {"templates/T.json", "/root/components/0/fields/icon", "no resolver is installed for Sprite names"}},
    {"asset path outside the root", "templates/T.json", kOutsideRoot.c_str(), {"../elsewhere.json", "", "inside the assets folder"}},
    {"template that contains itself", "templates/T.json",
     R"({"kind": "template", "root": {"name": "R", "children": [{"template": "templates/T.json"}]}})",
     {"templates/T.json", "/root/children/0/template", "expected a template that does not contain itself"}},
    {"instance of a missing template", "scenes/S.json", R"({"kind": "scene", "objects": [{"template": "templates/None.json"}]})",
     {"scenes/S.json", "/objects/0/template", "cannot load the template 'templates/None.json'"}},
    {"override of a missing object", "scenes/S.json",
     R"({"kind": "scene", "objects": [{"template": "templates/Part.json", "overrides": [{"path": "Nope", "type": "Probe", "fields": {}}]}]})",
     {"scenes/S.json", "/objects/0/overrides/0/path", "no object is at 'Nope'"}},
    {"override of a missing component", "scenes/S.json",
     R"({"kind": "scene", "objects": [{"template": "templates/Part.json", "overrides": [{"path": "Child", "type": "Probe", "fields": {}}]}]})",
     {"scenes/S.json", "/objects/0/overrides/0/type", "the object 'Child', it has no 'Probe'"}},
    {"override of the wrong type", "scenes/S.json",
     R"({"kind": "scene", "objects": [{"template": "templates/Part.json", "overrides": [{"path": "", "type": "Probe", "fields": {"count": "seven"}}]}]})",
     {"scenes/S.json", "/objects/0/overrides/0/fields/count", "expected an integer"}},
    {"override with a dangling reference", "scenes/S.json",
     R"({"kind": "scene", "objects": [{"template": "templates/Part.json", "overrides": [{"path": "", "type": "Probe", "fields": {"target": "@Root/Nope"}}]}]})",
     {"scenes/S.json", "/objects/0/overrides/0/fields/target", "no object is at '@Root/Nope'"}},
    {"settings installer that is no installer", "scenes/S.json", R"({"kind": "scene", "settingsInstallers": ["settings/Other.json"]})",
     {"scenes/S.json", "/settingsInstallers/0", "expected a settings asset that is an installer, 'settings/Other.json' is a OtherSettings"}},
    {"unknown settings type", "settings/S.json", R"({"kind": "settings", "type": "Nope"})",
     {"settings/S.json", "/type", "unknown settings type 'Nope'"}},
    {"object reference in a settings asset", "settings/S.json", R"({"kind": "settings", "type": "OtherSettings", "fields": {"target": "@A"}})",
     {"settings/S.json", "/fields/target", "need a template or a scene"}},
    {"unknown top-level key", "settings/S.json", R"({"kind": "settings", "type": "Reward", "feilds": {}})",
     {"settings/S.json", "/feilds", "unknown field 'feilds'"}},
};

// WithParamInterface adds GetParam to a fixture that already is a test; TestWithParam would bring
// in a second Test base.
class BrokenFilesTest : public ContentTest, public ::testing::WithParamInterface<BrokenCase> {};

// Writes the broken file and two good helpers, loads the broken one, then looks for the expected
// problem among those thrown.
TEST_P(BrokenFilesTest, FailsNamingFilePathAndExpectation) {
  const BrokenCase& c = GetParam();
  Write(c.file, c.json);
  // A valid asset of a type that is neither a Reward nor an installer, for the cases that refer to
  // the wrong kind of settings.
  Write("settings/Other.json", R"({"kind": "settings", "type": "OtherSettings"})");
  // The template the override cases place. An empty override path reaches its root, which has a
  // Probe; the path Child reaches an object without one; the path Nope reaches nothing.
  Write("templates/Part.json", WithProbe("{}"));
  // Kept as a lambda because the same load runs twice, the second time to see that the failure
  // repeats.
  auto load = [&] {
    if (std::string(c.file).starts_with("settings/")) {
      content().LoadSettings(c.file);
    } else if (std::string(c.file).starts_with("scenes/")) {
      // Scenes are loaded by name and not by path, so scenes/S.json becomes S.
      content().LoadScene(std::filesystem::path(c.file).stem().string());
    } else {
      content().LoadTemplate(c.file);
    }
  };
  try {
    load();
    // FAIL returns from the test, so a case that wrongly loads stops here and does not reach the
    // second load.
    FAIL() << "loaded without a problem";
  } catch (const ContentError& e) {
    bool found = false;
    // One load may report several problems, so it is enough that one of them matches in all three
    // parts.
    for (const Problem& p : e.problems()) {
      found = found || (p.file == c.expected.file && p.jsonPath == c.expected.jsonPath &&
                        p.message.find(c.expected.message) != std::string::npos);
    }
    // On a mismatch the full list of reported problems is printed, which shows whether the path or
    // the wording has changed.
    EXPECT_TRUE(found) << "expected " << c.expected.ToString() << "\ngot:\n" << e.what();
  }
  // A failed file fails again, without being read again.
  EXPECT_THROW(load(), ContentError);
}

// Turns the description into the test's name. GoogleTest requires these names to be unique and to
// hold only letters, digits and underscores, so two rows must not differ in punctuation alone:
// "reference without @" becomes reference_without__.
INSTANTIATE_TEST_SUITE_P(Table, BrokenFilesTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.what;
  // The cast matters because isalnum is undefined for negative values, which a plain char can
  // hold.
  for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

// Reading goes on after a bad field, and the spawn field leads into a second file, so a single
// load has to bring back the problems of both.
TEST_F(ContentTest, ReportsEveryProblemOfAFileAndNamesTheNestedFile) {
  Write("templates/Outer.json", R"({"kind": "template", "root": {"name": "Outer", "components": [
    {"type": "Probe", "fields": {"count": true, "speed": "fast", "spawn": "templates/Inner.json"}}]}})");
  Write("templates/Inner.json", R"({"kind": "template", "root": {"name": "Inner", "components": [{"type": "Nope"}]}})");
  try {
    content().LoadTemplate("templates/Outer.json");
    FAIL();
  } catch (const ContentError& e) {
    // The count is exact, so a problem that is dropped or reported twice fails the test.
    EXPECT_EQ(e.problems().size(), 4u) << e.what();
    // The searched text covers the printed form as well: file, JSON path and message, joined by a
    // colon and a space.
    EXPECT_NE(std::string(e.what()).find("templates/Outer.json: /root/components/0/fields/speed: expected a number"),
              std::string::npos);
    EXPECT_NE(std::string(e.what()).find("templates/Inner.json: /root/components/0/type: unknown component type 'Nope'"),
              std::string::npos);
  }
  // Nothing of the failed builds is left in the scene.
  EXPECT_EQ(engine->scenes().activeScene().rootCount(), 0);
}

}  // namespace
}  // namespace pv::assets::testing
