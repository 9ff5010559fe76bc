// Preferences from a damaged or hostile file: nothing hangs or crashes, what cannot be held is
// named in a warning and left to the caller's fallback, the rest loads.
#include "platform/engine/prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "common/test_engine.h"
#include "platform/engine/file_system.h"
#include "platform/engine/log.h"

namespace pv {
namespace {

namespace fs = std::filesystem;

TEST(PrefsHostileFileTest, MembersThatCannotBeHeldAreNamedAndTheRestLoads) {
  testing::TempDir dir;
  fs::path file = dir.path() / "prefs.json";
  std::ofstream(file) << R"({"volume": 0.5, "far": 1e39, "tiny": 1e-42, "big": 3000000000, "list": [1], "name": "Ana"})";
  LogCapture log;
  Prefs prefs(file);
  EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.5f);
  EXPECT_EQ(prefs.GetString("name"), "Ana");
  EXPECT_EQ(prefs.GetFloat("far", 7), 7) << "beyond float range: not infinity";
  EXPECT_EQ(prefs.GetFloat("tiny", 7), 7);
  EXPECT_EQ(prefs.GetInt("big", 7), 7) << "no wrap-around";
  for (const char* member : {"/far", "/tiny", "/big", "/list"}) {
    EXPECT_EQ(log.Count(LogLevel::Warning, file.string() + ": " + member + ":"), 1) << member;
  }
  ASSERT_TRUE(prefs.Save());
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find("null"), std::string::npos) << text;
}

// Each of these in place of the file starts with empty preferences and one error naming it.
TEST(PrefsHostileFileTest, WhatIsNoReadableFileStartsEmptyWithoutHanging) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
      {"a deep nest", [](const fs::path& f) { std::ofstream(f) << std::string(100000, '[') << std::string(100000, ']'); }},
      {"a number beyond double range", [](const fs::path& f) { std::ofstream(f) << R"({"a": 1, "b": 1e400})"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    fs::path file = dir.path() / "prefs.json";
    c.make(file);
    LogCapture log;
    Prefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
  }
}

}  // namespace
}  // namespace pv
