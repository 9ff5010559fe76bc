/*
 * Checks how single values and whole records pass between JSON and C++ types. Reads go through a
 * helper that ties the returned success to the list of reported problems, and starting values show
 * that a refused read leaves its target alone. A small record with a write-only member covers the
 * two directions of one Serialize function.
 */
#include "persistence/json_archive.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace palvex {
namespace {

// A failed read must report a problem and a successful one must report none, so each call checks
// both signals at once.
template <typename T>
bool ReadInto(const char* text, T& value) {
  ReadProblems problems;
  bool read = JsonValue<T>::Read(Json::parse(text), value, problems, "m");
  EXPECT_EQ(problems.empty(), read) << text;
  return read;
}

TEST(JsonArchiveTest, IntegersAreReadOnlyWithinTheirRange) {
  struct Case {
    const char* text;
    bool int32, int64;
  };
  // The pairs sit on either side of each limit: 2147483647 fits 32 bits and 2147483648 needs 64.
  // 9.3e18 lies just above the 64-bit maximum of about 9.22e18.
  const Case cases[] = {
      {"2147483647", true, true},           {"2147483648", false, true},
      {"-2147483648", true, true},          {"-2147483649", false, true},
      {"3.0", true, true},                  {"3.5", false, false},
      {"9223372036854775807", false, true}, {"9223372036854775808", false, false},
      {"-9223372036854775808", false, true}, {"9.3e18", false, false},
      {"1e308", false, false},              {"true", false, false},
      {"\"4\"", false, false},              {"null", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No case contains 77, so finding it afterwards proves that the refused read wrote nothing.
    std::int32_t small = 77;
    std::int64_t large = 77;
    EXPECT_EQ(ReadInto(c.text, small), c.int32);
    EXPECT_EQ(ReadInto(c.text, large), c.int64);
    if (!c.int32) {
      EXPECT_EQ(small, 77);
    }
    if (!c.int64) {
      EXPECT_EQ(large, 77);
    }
  }
  // The loop checks only that the lowest 64-bit value is accepted; this checks that it arrives
  // exact.
  std::int64_t large = 0;
  ReadInto("-9223372036854775808", large);
  EXPECT_EQ(large, std::numeric_limits<std::int64_t>::min());
}

TEST(JsonArchiveTest, DoublesAreWrittenWithAFractionAndReadWhenFinite) {
  EXPECT_EQ(JsonValue<double>::Write(1.0).dump(), "1.0");
  EXPECT_EQ(JsonValue<double>::Write(-0.25).dump(), "-0.25");
  // NaN has no JSON form and becomes null, which a read then refuses, so the target keeps its
  // earlier 12.
  EXPECT_EQ(JsonValue<double>::Write(std::nan("")).dump(), "null");
  double value = 5;
  EXPECT_TRUE(ReadInto("12", value));
  EXPECT_EQ(value, 12);
  EXPECT_FALSE(ReadInto("null", value));
  EXPECT_EQ(value, 12);
}

struct Account {
  static constexpr std::string_view kTypeName = "palvex::Account";
  std::string owner = "me";
  int balance = 0;
  // Runs for writing and reading alike, and the order of the calls sets the order of members in
  // the output.
  void Serialize(Archive& archive) {
    archive.Member("owner", owner);
    archive.WriteOnlyMember("balance", balance);
  }
};

TEST(JsonArchiveTest, WriteOnlyMembersAreWrittenButNeverReadBack) {
  Account account{"ann", 40};
  Json json = JsonValue<Account>::Write(account);
  EXPECT_EQ(json.dump(), R"({"$type":"palvex::Account","owner":"ann","balance":40})");

  Account read;
  ReadProblems problems;
  ASSERT_TRUE(JsonValue<Account>::Read(json, read, problems, ""));
  // The new record began as "me", so "ann" shows that the read took place, while the balance of 40
  // in the JSON is ignored without failing the read.
  EXPECT_EQ(read.owner, "ann");
  EXPECT_EQ(read.balance, 0);
}

}  // namespace
}  // namespace palvex
