// The guarded parse every reader of outside JSON goes through.
#include "platform/engine/json_parse.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

// A text that ParseJson must refuse. The path is compared exactly, and what also supplies the
// test's name.
struct RefusedCase {
  const char* what;
  std::string text;
  JsonError expected;  // the message is matched as a substring
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.what; }

// The object is level 1 and its opening text fills 8 columns. Seven brackets reach level 8, so the
// eighth, at column 16, is the first one too deep.
const std::string kDeepArray = "{\"Name\":" + std::string(50000, '[') + std::string(50000, ']') + ",\"Level\":7}";

// Paths are JSON pointers: the slash in the key "b/c" is written ~1 and array elements go by
// index, giving /a/b~1c/2. Errors of nesting or syntax carry an empty path and put line and column
// in the message.
const RefusedCase kRefused[] = {
    {"nesting far deeper than the limit", kDeepArray, {"", "nesting deeper than 8 levels at line 1, column 16"}},
    {"one level deeper than the limit", std::string(9, '[') + std::string(9, ']'), {"", "nesting deeper than 8 levels"}},
    {"an unclosed deep text", std::string(100000, '{'), {"", "nesting deeper than 8 levels"}},
    {"a number beyond the double range", R"({"a": {"b/c": [1, 2, 1e400]}})", {"/a/b~1c/2", "number overflow parsing '1e400'"}},
    {"a negative one after closed arrays", R"([[1], [2], -1e400])", {"/2", "beyond the double range"}},
    {"malformed text", "{\"a\": 1,\n \"b\": }", {"", "malformed JSON at line 2, column 7: syntax error"}},
    {"an empty text", "", {"", "malformed JSON at line 1, column 1"}},
};

class RefusedJsonTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedJsonTest, IsRefusedSayingWhereAndWhy) {
  const RefusedCase& c = GetParam();
  JsonError error;
  EXPECT_FALSE(ParseJson<nlohmann::ordered_json>(c.text, 8, error));
  EXPECT_EQ(error.path, c.expected.path);
  EXPECT_NE(error.message.find(c.expected.message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedJsonTest, ::testing::ValuesIn(kRefused), [](const auto& info) {
  std::string name = info.param.what;
  // Test names may hold only letters, digits and underscores. The cast matters because isalnum is
  // undefined for negative char values.
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

TEST(JsonParseTest, AcceptsTextAtTheLimitAndIgnoresBracketsInStrings) {
  JsonError error;
  // Eight levels pass with a limit of 8; the table above has nine refused.
  std::string atLimit = std::string(8, '[') + std::string(8, ']');
  EXPECT_TRUE(ParseJson(atLimit, 8, error)) << error.message;
  // Brackets and escaped quotes inside strings are text, not nesting.
  auto json = ParseJson(R"({"a": "[[[[[[[[[[\"{{{{{{{{{{", "b": [1e-320, 1.5]})", 2, error);
  // The object and the array under "b" use up the limit of 2, so counting even one bracket from
  // the string would fail the parse.
  ASSERT_TRUE(json) << error.message;
  EXPECT_EQ((*json)["a"], "[[[[[[[[[[\"{{{{{{{{{{");
  EXPECT_GT((*json)["b"][0].get<double>(), 0.0);  // below the normal range: readers decide
}

// Ordered objects are built by appending; a repeated name still replaces the earlier value in
// its place, in small objects (scanned) and large ones (indexed) alike.
TEST(JsonParseTest, ARepeatedNameKeepsTheLastValueInTheFirstPlace) {
  for (int members : {3, 40}) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    // With 3 members the text holds k0: 0, k1: 1, k2: 2, k1: -1. The result keeps three members,
    // with -1 in second place.
    text += "\"k1\": -1}";
    JsonError error;
    std::vector<std::string> repeated;
    auto json = ParseJson<nlohmann::ordered_json>(text, 4, error, &repeated);
    ASSERT_TRUE(json) << error.message;
    // A repeated name is no error; its path is reported through the optional last argument.
    EXPECT_EQ(repeated, std::vector<std::string>{"/k1"});
    ASSERT_EQ(json->size(), std::size_t(members));
    EXPECT_EQ(json->begin().key(), "k0");
    EXPECT_EQ((std::next(json->begin())).key(), "k1");
    EXPECT_EQ((*json)["k1"], -1);
    EXPECT_EQ(*json, nlohmann::ordered_json::parse(text)) << "the same value as the library's own parser";
  }
}

TEST(JsonParseTest, DescribesAsFilePathMessage) {
  EXPECT_EQ(Describe("Saves/UserData.sav", {"/Coins", "too big"}), "Saves/UserData.sav: /Coins: too big");
  // An empty path stands for the whole document and is shown as a single slash.
  EXPECT_EQ(Describe("prefs.json", {"", "malformed"}), "prefs.json: /: malformed");
}

}  // namespace
}  // namespace pv
