/*
 * Pins down an insertion-ordered map that turns itself into two parallel arrays, m_Keys and
 * m_Values, and into JSON. The first tests cover plain map use: order, lookup, absent keys and
 * copying. The next ones call OnBeforeSerialize and OnAfterDeserialize by hand, some after filling
 * the arrays with mismatched or repeated data. The last ones go through JsonValue, whose Read
 * lists unreadable entries in ReadProblems and carries on with the rest.
 */
#include "persistence/serializable_dictionary.h"

#include <gtest/gtest.h>

namespace palvex {
namespace {

using StringToDouble = SerializableDictionary<std::string, double>;

TEST(SerializableDictionaryTest, EnumeratesInInsertionOrderAlsoAfterRemoval) {
  StringToDouble dictionary;
  dictionary.Set("c", 1);
  dictionary.Set("a", 2);
  dictionary.Set("b", 3);
  dictionary.Set("a", 4);  // replacing keeps the place
  EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"c", "a", "b"}));
  // Removing the front entry moves "a" and "b" up one place, so positions remembered for them have
  // to change too. The second call finds nothing and says so with false.
  EXPECT_TRUE(dictionary.Remove("c"));
  EXPECT_FALSE(dictionary.Remove("c"));
  dictionary.Set("d", 5);
  EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_EQ(dictionary.Values(), (std::vector<double>{4, 3, 5}));
  EXPECT_EQ(dictionary["b"], 3);  // the index still finds entries that moved up
  // Contains takes a key and value pair and needs both to match: "d" holds 5, so {"d", 6} is
  // absent although the key exists.
  EXPECT_TRUE(dictionary.Contains({"d", 5}));
  EXPECT_FALSE(dictionary.Contains({"d", 6}));
}

TEST(SerializableDictionaryTest, AbsentKeysAndDuplicatesThrow) {
  StringToDouble dictionary;
  dictionary.Add("a", 1);
  EXPECT_THROW(dictionary.Add("a", 2), std::invalid_argument);
  EXPECT_EQ(dictionary["a"], 1);
  EXPECT_THROW(dictionary["missing"], std::out_of_range);
  // A value that no lookup could produce here, which shows that a failed TryGetValue leaves its
  // output argument untouched.
  double value = -1;
  EXPECT_FALSE(dictionary.TryGetValue("missing", value));
  EXPECT_EQ(value, -1);
  std::vector<std::pair<std::string, double>> small(1);
  // The target has one slot, index 0, so copying the single entry to index 1 would run past the
  // end.
  EXPECT_THROW(dictionary.CopyTo(small, 1), std::out_of_range);
}

TEST(SerializableDictionaryTest, CopyFromReplacesEverything) {
  StringToDouble source;
  source.Set("x", 1);
  source.Set("y", 2);
  StringToDouble target;
  target.Set("old", 9);
  target.CopyFrom(source);
  EXPECT_EQ(target.Keys(), (std::vector<std::string>{"x", "y"}));
  // Copying onto itself must keep both entries; emptying the target before reading the source
  // would leave 0.
  target.CopyFrom(target);
  EXPECT_EQ(target.Count(), 2);
}

TEST(SerializableDictionaryTest, AfterDeserializeWithMismatchedArraysChangesNothing) {
  StringToDouble dictionary;
  dictionary.Set("kept", 1);
  // Three keys against two values cannot be paired, so the existing content stays instead of being
  // replaced by a part of the data.
  dictionary.m_Keys = std::vector<std::string>{"a", "b", "c"};
  dictionary.m_Values = std::vector<double>{1, 2};
  dictionary.OnAfterDeserialize();
  EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"kept"}));
  EXPECT_TRUE(dictionary.m_Keys && dictionary.m_Values);  // the arrays stay

  // With just one of the two arrays present there is again nothing to pair, and "kept" survives.
  dictionary.m_Keys.reset();
  dictionary.OnAfterDeserialize();
  EXPECT_EQ(dictionary.Count(), 1);
}

TEST(SerializableDictionaryTest, AfterDeserializeRepeatedKeyKeepsItsLastValue) {
  StringToDouble dictionary;
  dictionary.Set("gone", 7);
  // The pairs are applied in order: "a" becomes 1, "b" becomes 2, then "a" is replaced by 3 and
  // keeps its first place. "gone" disappears because a successful load replaces the whole map.
  dictionary.m_Keys = std::vector<std::string>{"a", "b", "a"};
  dictionary.m_Values = std::vector<double>{1, 2, 3};
  dictionary.OnAfterDeserialize();
  EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(dictionary["a"], 3);
  EXPECT_EQ(dictionary["b"], 2);
  // Matching arrays are used up by the load, unlike the mismatched ones above.
  EXPECT_FALSE(dictionary.m_Keys || dictionary.m_Values);
}

TEST(SerializableDictionaryTest, StorageVariantRoundTripsThroughTheWrapper) {
  struct Quest {
    int progress = 0;
    std::string name;
  };
  // With DictionaryStorage as third argument each element of m_Values is a wrapper whose `data`
  // member holds the Quest, while lookups on the dictionary still give the Quest itself.
  SerializableDictionary<int, Quest, DictionaryStorage<Quest>> dictionary;
  dictionary.Set(4, {3, "deliver"});
  dictionary.Set(1, {8, "sort"});
  dictionary.OnBeforeSerialize();
  ASSERT_EQ(dictionary.m_Values->size(), 2u);
  EXPECT_EQ((*dictionary.m_Keys)[0], 4);
  EXPECT_EQ((*dictionary.m_Values)[0].data.name, "deliver");
  EXPECT_EQ((*dictionary.m_Values)[1].data.progress, 8);

  // Clear empties the map but leaves m_Keys and m_Values, from which the next call rebuilds both
  // entries.
  dictionary.Clear();
  dictionary.OnAfterDeserialize();
  ASSERT_EQ(dictionary.Count(), 2);
  EXPECT_EQ(dictionary[4].name, "deliver");
  EXPECT_EQ(dictionary[1].progress, 8);
}

// A record stored inside a dictionary, as the quest tables hold them.
struct Progress {
  // This name appears as "$type" in each record and also inside the type name of the dictionary
  // that holds it.
  static constexpr std::string_view kTypeName = "palvex::Progress";
  int done = 0;
  double ratio = 0;
  // The order of the Member calls is the order of the fields in the JSON text.
  void Serialize(Archive& archive) {
    archive.Member("done", done);
    archive.Member("ratio", ratio);
  }
};

TEST(SerializableDictionaryTest, JsonFormTypeFirstThenEntriesWithIntegerKeysAsText) {
  SerializableDictionary<int, Progress> dictionary;
  // An empty dictionary still writes its "$type".
  EXPECT_EQ(JsonValue<decltype(dictionary)>::Write(dictionary).dump(),
            R"({"$type":"palvex::SerializableDictionary<int,palvex::Progress>"})");

  dictionary.Set(12, {2, 0.5});
  dictionary.Set(-3, {1, 1});
  Json json = JsonValue<decltype(dictionary)>::Write(dictionary);
  EXPECT_EQ(json.dump(),
            R"({"$type":"palvex::SerializableDictionary<int,palvex::Progress>",)"
            R"("12":{"$type":"palvex::Progress","done":2,"ratio":0.5},)"
            R"("-3":{"$type":"palvex::Progress","done":1,"ratio":1.0}})");

  SerializableDictionary<int, Progress> read;
  read.Set(7, {9, 9});
  ReadProblems problems;
  EXPECT_TRUE(JsonValue<decltype(read)>::Read(json, read, problems, "table"));
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(read.Keys(), (std::vector<int>{7, 12, -3}));  // entries are added into the existing map
  EXPECT_EQ(read[12].done, 2);
  EXPECT_EQ(read[-3].ratio, 1.0);
}

TEST(SerializableDictionaryTest, JsonReadSkipsWhatItCannotRead) {
  SerializableDictionary<int, Progress> dictionary;
  // Key 1 is readable even without "ratio". The other four each cost one problem: "x" is no
  // number, 99999999999 does not fit an int, entry 2 names another type, and entry 3 is an array
  // instead of an object.
  Json json = Json::parse(R"({"$type":"palvex::SerializableDictionary<int,palvex::Progress>",
    "1":{"$type":"palvex::Progress","done":4},
    "x":{"$type":"palvex::Progress","done":5},
    "99999999999":{"$type":"palvex::Progress","done":6},
    "2":{"$type":"palvex::Other","done":7},
    "3":[1]})");
  ReadProblems problems;
  JsonValue<decltype(dictionary)>::Read(json, dictionary, problems, "table");
  EXPECT_EQ(dictionary.Keys(), (std::vector<int>{1}));
  EXPECT_EQ(problems.size(), 4u);
  // The path joins the "table" passed to Read with the key that failed.
  EXPECT_EQ(problems[0], "table.x: expected a key of type int");
}

}  // namespace
}  // namespace palvex
