/*
 * Exercises the exclusive hold on a data folder, taken directly and through an Engine built with
 * lockDataFolder, and the removal of a leftover temporary preferences file when such an Engine
 * starts.
 */
#include "platform/engine/data_folder_lock.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/test_engine.h"
#include "platform/engine/engine.h"
#include "platform/engine/file_system.h"

namespace pv {
namespace {

TEST(DataFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  testing::TempDir dir;
  std::string error;
  auto first = DataFolderLock::Acquire(dir.path() / "data", error);
  ASSERT_TRUE(first) << error;
  EXPECT_FALSE(DataFolderLock::Acquire(dir.path() / "data", error));
  EXPECT_EQ(error, "another game is running on the data folder " + (dir.path() / "data").string());
  // The engine takes the same lock in its constructor, so a busy folder surfaces as an exception.
  EXPECT_THROW(Engine({.dataDirectory = dir.path() / "data", .lockDataFolder = true}), std::runtime_error);
  first.reset();
  EXPECT_TRUE(DataFolderLock::Acquire(dir.path() / "data", error)) << error;
}

TEST(DataFolderLockTest, TheHolderClearsWhatAnInterruptedPreferencesWriteLeft) {
  testing::TempDir dir;
  std::filesystem::path left = TemporaryFileFor(dir.path() / Prefs::kFileName);
  std::ofstream(left) << "{\"half";
  // Cleanup must go by the exact name TemporaryFileFor gives; this one only looks similar and has
  // to survive.
  std::ofstream(dir.path() / "prefs.json.bak.tmp") << "not ours";
  Engine engine({.dataDirectory = dir.path(), .lockDataFolder = true});
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.json.bak.tmp"));
}

}  // namespace
}  // namespace pv
