/*
 * Checks how a container loads profile records from a save folder, hands them out for change and
 * writes them back. Opening a second container on the same folder stands for the next launch, so
 * what it reads is what really reached the disk. Log capture separates silent defaults, warnings
 * for single bad members and errors for unusable files. A file system that fails at a chosen step
 * shows what a broken save leaves behind, and that a later save can still succeed.
 */
#include "persistence/data_container.h"

#include <fstream>

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "failing_file_system.h"
#include "persistence/user_data.h"
#include "persistence/user_inventory.h"
#include "platform/engine/log.h"

namespace palvex {
namespace {

namespace fs = std::filesystem;
using pv::LogCapture;
using pv::LogLevel;
using testing::FailingFileSystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream closes at the end of its statement, so the text is in the file before a
// container opens it.
void WriteText(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Each test gets its own temporary folder, while containers opened within one test share it.
class DataContainerTest : public ::testing::Test {
 protected:
  fs::path saves() const { return dir.path() / "Saves"; }
  fs::path file(std::string_view name) const { return saves() / (std::string(name) + ".sav"); }
  // A container over the save folder with both profile records registered.
  std::unique_ptr<DataContainer> Open(pv::FileSystem& files = pv::FileSystem::Native()) {
    // The container goes on using the given file system after opening, so it must outlive the
    // container. Tests rely on this when they set a failure step later.
    auto container = std::make_unique<DataContainer>(saves(), files);
    // The order of registration matters to the failure tests: the inventory is saved first, and a
    // failure there keeps the user data from being written.
    container->RegisterSaveable(UserInventory{}).RegisterSaveable(UserData{});
    return container;
  }

  pv::testing::TempDir dir;
};

// The exact text pins the format: type tag first, two-space indent, members in a fixed order and
// no newline at the end. Missing files are normal at a first launch, hence the empty log.
TEST_F(DataContainerTest, AFirstLaunchWritesTheDefaultsOfTheMissingFiles) {
  LogCapture log;
  auto container = Open();
  EXPECT_FALSE(fs::exists(saves())) << "registering leaves the disk alone";
  container->WriteMissingFiles();
  EXPECT_EQ(ReadText(file("UserData")),
            "{\n"
            "  \"$type\": \"palvex::UserData\",\n"
            "  \"Name\": \"Player\",\n"
            "  \"EquippedItemIds\": {\n"
            "    \"$type\": \"palvex::SerializableDictionary<string,string>\"\n"
            "  },\n"
            "  \"Level\": 0\n"
            "}");
  EXPECT_EQ(ReadText(file("UserInventory")),
            "{\n"
            "  \"$type\": \"palvex::UserInventory\",\n"
            "  \"_inventoryItems\": {\n"
            "    \"$type\": \"palvex::SerializableDictionary<string,double>\"\n"
            "  }\n"
            "}");
  EXPECT_TRUE(log.records().empty());
}

TEST_F(DataContainerTest, DefaultLocationIsSavesInTheDataDirectory) {
  // The engine has to exist before the container, whose default constructor takes its folder from
  // the engine's data directory.
  pv::testing::TestEngine engine;
  DataContainer container;
  EXPECT_EQ(container.directory(), engine.dataDir() / "Saves");
  EXPECT_EQ(container.GetContainerPath(UserData{}), engine.dataDir() / "Saves" / "UserData.sav");
}

TEST_F(DataContainerTest, RegistrationErrorsCarryTheirExactMessages) {
  auto container = Open();
  try {
    container->RegisterSaveable(UserInventory{});
    FAIL() << "registered twice";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "palvex::UserInventory already exist in container.");
  }
  // Nothing is registered here, so GetData must throw rather than create the record on demand.
  DataContainer empty(saves());
  try {
    empty.GetData<UserData>();
    FAIL() << "found an unregistered record";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "not found palvex::UserData in container");
  }
}

// The inner scope destroys the first container, so the values checked afterwards can come only
// from the files.
TEST_F(DataContainerTest, ChangesMadeThroughGetDataReachTheNextLaunch) {
  {
    auto container = Open();
    UserData& data = container->GetData<UserData>();
    // Repeated calls return the same object, which is why a change made through the reference is
    // seen by Save.
    EXPECT_EQ(&data, &container->GetData<UserData>());
    data.Level = 4;
    data.Name = "Ann";
    data.EquippedItemIds.Set("hat", "red_hat");
    container->GetData<UserInventory>().AddItem("coins", 12.5);
    container->Save();
  }
  auto container = Open();
  UserData& data = container->GetData<UserData>();
  EXPECT_EQ(data.Level, 4);
  EXPECT_EQ(data.Name, "Ann");
  EXPECT_EQ(data.EquippedItemIds["hat"], "red_hat");
  EXPECT_EQ(container->GetData<UserInventory>().GetItemCount("coins"), 12.5);
}

// The second save must neither reorder nor reformat anything, and no temporary file may remain
// beside the record.
TEST_F(DataContainerTest, SavingTwiceGivesIdenticalFiles) {
  auto container = Open();
  container->GetData<UserInventory>().AddItem("1_sub_level", 2);
  container->GetData<UserData>().EquippedItemIds.Set("current_item", "x");
  container->Save();
  std::string first = ReadText(file("UserInventory")) + ReadText(file("UserData"));
  container->Save();
  EXPECT_EQ(ReadText(file("UserInventory")) + ReadText(file("UserData")), first);
  EXPECT_FALSE(fs::exists(file("UserData").string() + ".tmp"));
}

TEST_F(DataContainerTest, MissingMemberKeepsItsDefaultAndExtraMemberIsDropped) {
  WriteText(file("UserData"), R"({"$type": "palvex::UserData", "Level": 6, "Coins": 4, "Extra": {"a": [1]}})");
  LogCapture log;
  auto container = Open();
  EXPECT_EQ(container->GetData<UserData>().Name, "Player");
  EXPECT_EQ(container->GetData<UserData>().Level, 6);
  EXPECT_TRUE(log.records().empty());
  // No member was changed through GetData, yet this save rewrites the file, because the loaded
  // text differs from what the record now serialises to.
  container->Save();
  std::string text = ReadText(file("UserData"));
  EXPECT_NE(text.find("\"Name\": \"Player\""), std::string::npos);
  EXPECT_EQ(text.find("Extra"), std::string::npos);
  EXPECT_EQ(text.find("Coins"), std::string::npos);
}

TEST_F(DataContainerTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  auto container = Open();
  // The byte ff never occurs in UTF-8, and c3 below begins a two-byte sequence that is cut short.
  // Each is replaced by U+FFFD, the bytes ef bf bd, in values and dictionary keys alike. The
  // literal is split because the a of "ayer" would otherwise be read as part of the hex escape.
  container->GetData<UserData>().Name = "Pl\xff" "ayer";
  container->GetData<UserInventory>().AddItem("id\xc3", 1);
  ASSERT_NO_THROW(container->Save());
  auto reopened = Open();
  EXPECT_EQ(reopened->GetData<UserData>().Name, "Pl\xef\xbf\xbd" "ayer");
  EXPECT_EQ(reopened->GetData<UserInventory>().GetItemCount("id\xef\xbf\xbd"), 1);
}

// Files that parse but hold values of the wrong kind: each member that cannot be read keeps its
// default, the others load, and one warning names the file.
TEST_F(DataContainerTest, BadMembersKeepTheirDefaults) {
  // The two file texts come first, then the state expected after loading. Only the listed items
  // are checked for their counts, whereas the equipped keys must match completely.
  struct Case {
    std::string userData;
    std::string inventory;
    std::string name;
    int level;
    std::vector<std::string> equipped;
    std::vector<std::pair<std::string, double>> items;
    bool warned;
  };
  const std::string kStringDictionary = R"("$type": "palvex::SerializableDictionary<string,string>")";
  const std::string kDoubleDictionary = R"("$type": "palvex::SerializableDictionary<string,double>")";
  // Entries begin with their own comma because they follow the type tag inside the dictionary
  // object.
  auto inventory = [&](std::string entries) { return "{\"_inventoryItems\": {" + kDoubleDictionary + entries + "}}"; };
  auto equipped = [&](std::string entries) { return "{\"EquippedItemIds\": {" + kStringDictionary + entries + "}}"; };
  // A whole number written as 3.0 is accepted for Level, but 2.5, the quoted "7" and 3000000000,
  // which is above 2147483647, are not. A wrong type tag on the record itself passes without a
  // warning, while a dictionary with a wrong or missing tag is refused as a whole. Inside a
  // correctly tagged dictionary only the bad entry is lost: "hat": 3 goes and "shoe" stays.
  const std::vector<Case> cases = {
      {R"({"Name": "Bo", "Level": "7"})", "{}", "Bo", 0, {}, {}, true},
      {R"({"Name": 5, "Level": 3.0})", "{}", "Player", 3, {}, {}, true},
      {R"({"Level": 2.5})", "{}", "Player", 0, {}, {}, true},
      {R"({"Level": -4})", "{}", "Player", -4, {}, {}, false},
      {R"({"Level": 3000000000})", "{}", "Player", 0, {}, {}, true},
      {R"({"Level": 99999999999999999999999})", "{}", "Player", 0, {}, {}, true},
      {R"({"Level": null, "Name": null})", "{}", "Player", 0, {}, {}, true},
      {R"({"$type": "palvex::UserInventory", "Level": 2})", "{}", "Player", 2, {}, {}, false},
      {R"({"EquippedItemIds": {"$type": "palvex::SerializableDictionary<string,double>", "hat": "a"}})", "{}",
       "Player", 0, {}, {}, true},
      {R"({"EquippedItemIds": {"hat": "a"}})", "{}", "Player", 0, {}, {}, true},
      {R"({"EquippedItemIds": ["hat"]})", "{}", "Player", 0, {}, {}, true},
      {equipped(R"(, "hat": 3, "shoe": "b")"), "{}", "Player", 0, {"shoe"}, {}, true},
      {"{}", inventory(R"(, "coins": "10", "keys": 2)"), "Player", 0, {}, {{"keys", 2}}, true},
      {"{}", inventory(R"(, "coins": 1e308, "gems": -3.5, "a": null, "b": 7)"), "Player", 0, {},
       {{"coins", 1e308}, {"gems", -3.5}, {"b", 7}}, true},
      {"{}", R"({"_inventoryItems": 12})", "Player", 0, {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userData + " / " + c.inventory);
    fs::remove_all(saves());
    WriteText(file("UserData"), c.userData);
    WriteText(file("UserInventory"), c.inventory);
    // Capture starts before the container opens, so it catches warnings whether they come at
    // registration or at first access.
    LogCapture log;
    auto container = Open();
    UserData& data = container->GetData<UserData>();
    EXPECT_EQ(data.Name, c.name);
    EXPECT_EQ(data.Level, c.level);
    EXPECT_EQ(data.EquippedItemIds.Keys(), c.equipped);
    for (const auto& [id, count] : c.items) EXPECT_EQ(container->GetData<UserInventory>().GetItemCount(id), count) << id;
    EXPECT_EQ(log.Count(LogLevel::Warning) > 0, c.warned);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The text did parse, so the file must not be set aside as corrupt.
    EXPECT_FALSE(fs::exists(file("UserData").string() + ".corrupt"));
  }
}

// Files that cannot be parsed: the record starts from its defaults, one error names the file, the
// file is kept beside as ".sav.corrupt", and the next save writes a good file.
TEST_F(DataContainerTest, CorruptFileIsKeptAsideAndReplacedAtTheNextSave) {
  // The array and the quoted string are valid JSON but not objects, so they count as corrupt too.
  // 1e400 is beyond the range of a double, unlike the 1e308 accepted as an item count above.
  const std::vector<std::string> corrupt = {
      "",
      "{",
      R"({"$type": "palvex::UserData", "Name": "Ann", "Level")",
      "[1, 2]",
      "\"Player\"",
      R"({"Level": 1e400})",
      "{\"Name\": \"\xff\"}",
      "\xef\xbb\xbf{\"Level\": 2} trailing",
  };
  for (const std::string& text : corrupt) {
    SCOPED_TRACE(text);
    fs::remove_all(saves());
    WriteText(file("UserData"), text);
    LogCapture log;
    auto container = Open();
    EXPECT_EQ(container->GetData<UserData>().Level, 0);
    EXPECT_EQ(container->GetData<UserData>().Name, "Player");
    // One error in total, and it is the one naming this file: the absent inventory file adds none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, file("UserData").string()), 1);
    EXPECT_EQ(ReadText(file("UserData").string() + ".corrupt"), text);
    // The bad file is moved rather than copied, which leaves its name free for the next save.
    EXPECT_FALSE(fs::exists(file("UserData")));

    container->GetData<UserData>().Level = 5;
    container->Save();
    EXPECT_EQ(Open()->GetData<UserData>().Level, 5);
  }
}

// A save interrupted at any step leaves every file loadable, holding either the old content or the
// new one; the caller hears of the failure.
TEST_F(DataContainerTest, InterruptedSaveLeavesAFileThatLoads) {
  using Step = FailingFileSystem::Step;
  struct Case {
    Step step;
    bool crash;
    bool newOnDisk;  // whether a fresh launch reads the new content (the folder flush comes last)
  };
  // Write and rename fail before the new file takes over the record's name, so the old content
  // stays. The folder flush runs after both renames, so a failure there already leaves the new
  // content visible.
  const Case cases[] = {
      {Step::Write, false, false}, {Step::Write, true, false},         {Step::Rename, false, false},
      {Step::Rename, true, false}, {Step::FlushDirectory, false, true}, {Step::FlushDirectory, true, true},
  };
  for (const Case& c : cases) {
    // Gives each case its own number from 0 to 5; a crash at Rename is 1 * 2 + 1 = 3.
    SCOPED_TRACE(int(c.step) * 2 + c.crash);
    fs::remove_all(saves());
    {
      auto container = Open();
      container->GetData<UserInventory>().AddItem("coins", 5);
      container->Save();
    }
    FailingFileSystem failing;
    auto container = Open(failing);
    container->GetData<UserInventory>().AddItem("coins", 2);
    container->GetData<UserData>().Level = 9;
    // Set only after opening and editing, so that the failure falls in the save and not in the
    // setup.
    failing.failAt = c.step;
    failing.crash = c.crash;
    EXPECT_THROW(container->Save(), SaveError);

    LogCapture log;
    auto relaunched = Open();
    // A failure at the first record stops the pass before the second.
    EXPECT_EQ(relaunched->GetData<UserInventory>().GetItemCount("coins"), c.newOnDisk ? 7 : 5);
    EXPECT_EQ(relaunched->GetData<UserData>().Level, c.newOnDisk ? 9 : 0);
    // A half-written temporary file left by a crash must not be taken for a record or reported at
    // launch.
    EXPECT_TRUE(log.records().empty());

    // The container still holds its changes after the failed save, so they need not be made again.
    failing.failAt.reset();
    container->Save();  // the next save works and replaces any temporary file left behind
    EXPECT_EQ(Open()->GetData<UserData>().Level, 9);
  }
}

TEST_F(DataContainerTest, ReadOnlyFolderFailsTheSaveAndLosesNothing) {
  auto container = Open();
  container->GetData<UserInventory>().AddItem("coins", 3);
  container->Save();
  std::string before = ReadText(file("UserInventory"));

  FailingFileSystem readOnly;
  readOnly.failAt = FailingFileSystem::Step::Write;  // the first record is unchanged, the second cannot be written
  // The generic category turns EACCES into "Permission denied", which the error must carry
  // together with the record's path.
  readOnly.error = EACCES;
  auto second = Open(readOnly);
  second->GetData<UserData>().Level = 3;
  try {
    second->Save();
    FAIL() << "the save did not fail";
  } catch (const SaveError& e) {
    EXPECT_NE(std::string(e.what()).find(file("UserData").string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Permission denied"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadText(file("UserInventory")), before);
  EXPECT_EQ(Open()->GetData<UserData>().Level, 0);
}

// Unchanged records are not written again, and a pass that writes nothing flushes nothing, unless
// an earlier pass left its renames unflushed.
TEST_F(DataContainerTest, ASaveWritesOnlyTheRecordsThatChanged) {
  FailingFileSystem counting;
  auto container = Open(counting);
  container->Save();  // the first launch's defaults get their folder flush
  counting.failAt = FailingFileSystem::Step::Write;
  EXPECT_NO_THROW(container->Save());  // nothing to write: no write, so no failure

  // The write and rename succeed here and only the flush fails. The second save finds no changed
  // record but still owes the flush, so it throws again. Once the step works, the third save
  // settles it.
  counting.failAt = FailingFileSystem::Step::FlushDirectory;
  container->GetData<UserData>().Level = 4;
  EXPECT_THROW(container->Save(), SaveError);
  EXPECT_THROW(container->Save(), SaveError) << "the unflushed rename is flushed again, not taken as saved";
  counting.failAt.reset();
  container->Save();
  EXPECT_EQ(Open()->GetData<UserData>().Level, 4);
}

TEST_F(DataContainerTest, MissingDataDirectoryFailsTheSave) {
  auto container = Open();
  container->WriteMissingFiles();
  // Removes the whole data directory, not just the save folder. The save must report this and must
  // not recreate the directory.
  fs::remove_all(dir.path());
  container->GetData<UserData>().Level = 2;
  EXPECT_THROW(container->Save(), SaveError);
  EXPECT_FALSE(fs::exists(dir.path()));
}

// No folder can be created beneath a regular file, and that failure has to reach the caller as
// SaveError like any other failed save.
TEST_F(DataContainerTest, AFirstLaunchSaveWhoseFolderCannotBeMadeFailsAsASave) {
  WriteText(dir.path() / "blocker", "a file where the save folder's parent should be");
  DataContainer container(dir.path() / "blocker" / "Saves");
  container.RegisterSaveable(UserData{});
  EXPECT_THROW(container.Save(), SaveError);
}

// Unlike Save, WriteMissingFiles logs the failure and does not throw, so the game can start on
// defaults held in memory. The partial write must not appear under the record's final name.
TEST_F(DataContainerTest, DefaultsThatCannotBeWrittenStillLoad) {
  FailingFileSystem full;
  full.failAt = FailingFileSystem::Step::Write;
  LogCapture log;
  auto container = Open(full);
  container->WriteMissingFiles();
  EXPECT_EQ(container->GetData<UserData>().Name, "Player");
  EXPECT_EQ(log.Count(LogLevel::Error, "UserInventory.sav"), 1);
  EXPECT_FALSE(fs::exists(file("UserInventory")));
}

}  // namespace
}  // namespace palvex
