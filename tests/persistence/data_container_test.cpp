#include "persistence/data_container.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "failing_file_system.h"
#include "persistence/user_data.h"
#include "persistence/user_inventory.h"
#include "platform/engine/json_parse.h"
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

TEST_F(DataContainerTest, AMissingMemberKeepsItsDefaultSilently) {
  WriteText(file("UserData"), R"({"$type": "palvex::UserData", "Level": 6})");
  LogCapture log;
  auto container = Open();
  EXPECT_EQ(container->GetData<UserData>().Name, "Player");
  EXPECT_EQ(container->GetData<UserData>().Level, 6);
  EXPECT_TRUE(log.records().empty());
  EXPECT_FALSE(fs::exists(file("UserData").string() + ".corrupt"));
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

// Files that parse but hold members the record cannot read: each such member keeps its default,
// the others load, one warning names the file and the member, and the whole file is copied aside
// as ".corrupt" before any save replaces it.
TEST_F(DataContainerTest, BadMembersKeepTheirDefaultsAndTheFileIsKeptAside) {
  struct Case {
    std::string userData;
    std::string inventory;
    std::string name;
    int level;
    std::vector<std::string> equipped;
    std::vector<std::pair<std::string, double>> items;
    std::string member;  // named in the warning; empty: the files are sound
  };
  const std::string kStringDictionary = R"("$type": "palvex::SerializableDictionary<string,string>")";
  const std::string kDoubleDictionary = R"("$type": "palvex::SerializableDictionary<string,double>")";
  auto inventory = [&](std::string entries) { return "{\"_inventoryItems\": {" + kDoubleDictionary + entries + "}}"; };
  auto equipped = [&](std::string entries) { return "{\"EquippedItemIds\": {" + kStringDictionary + entries + "}}"; };
  const std::vector<Case> cases = {
      {R"({"Name": "Bo", "Level": "7"})", "{}", "Bo", 0, {}, {}, "Level"},
      {R"({"Name": 5, "Level": 3.0})", "{}", "Player", 3, {}, {}, "Name"},
      {R"({"Level": 2.5})", "{}", "Player", 0, {}, {}, "Level"},
      {R"({"Level": -4})", "{}", "Player", -4, {}, {}, ""},
      {R"({"Level": 3000000000})", "{}", "Player", 0, {}, {}, "Level"},
      {R"({"Level": 99999999999999999999999})", "{}", "Player", 0, {}, {}, "Level"},
      {R"({"Level": null, "Name": null})", "{}", "Player", 0, {}, {}, "Name"},
      {R"({"$type": "palvex::UserInventory", "Level": 2})", "{}", "Player", 2, {}, {}, "$type"},
      // A flipped key keeps valid JSON: the level must not silently start again from 1.
      {R"({"$type": "palvex::UserData", "Levle": 7})", "{}", "Player", 0, {}, {}, "Levle"},
      {R"({"EquippedItemIds": {"$type": "palvex::SerializableDictionary<string,double>", "hat": "a"}})", "{}",
       "Player", 0, {}, {}, "EquippedItemIds"},
      {R"({"EquippedItemIds": {"hat": "a"}})", "{}", "Player", 0, {}, {}, "EquippedItemIds"},
      {R"({"EquippedItemIds": ["hat"]})", "{}", "Player", 0, {}, {}, "EquippedItemIds"},
      {equipped(R"(, "hat": 3, "shoe": "b")"), "{}", "Player", 0, {"shoe"}, {}, "EquippedItemIds.hat"},
      {"{}", inventory(R"(, "coins": "10", "keys": 2)"), "Player", 0, {}, {{"keys", 2}}, "_inventoryItems.coins"},
      // One changed character in the dictionary's type drops every count: kept aside, not lost.
      {"{}", R"({"_inventoryItems": {"$type": "palvex::SerializableDictionary<string,doublf>", "coins": 40}})", "Player",
       0, {}, {{"coins", 0}}, "_inventoryItems"},
      {"{}", inventory(R"(, "coins": 1e308, "gems": -3.5, "a": null, "b": 7)"), "Player", 0, {},
       {{"coins", 0}, {"gems", -3.5}, {"b", 7}}, "_inventoryItems.coins"},
      {"{}", inventory(R"(, "coins": -1e308, "b": 7)"), "Player", 0, {}, {{"coins", 0}, {"b", 7}}, "_inventoryItems.coins"},
      {"{}", inventory(R"(, "coins": 1e-320, "b": 9007199254740992)"), "Player", 0, {},
       {{"coins", 0}, {"b", 9007199254740992.0}}, "_inventoryItems.coins"},
      {"{}", R"({"_inventoryItems": 12})", "Player", 0, {}, {}, "_inventoryItems"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userData + " / " + c.inventory);
    fs::remove_all(saves());
    WriteText(file("UserData"), c.userData);
    WriteText(file("UserInventory"), c.inventory);
    LogCapture log;
    auto container = Open();
    UserData& data = container->GetData<UserData>();
    EXPECT_EQ(data.Name, c.name);
    EXPECT_EQ(data.Level, c.level);
    EXPECT_EQ(data.EquippedItemIds.Keys(), c.equipped);
    for (const auto& [id, count] : c.items) EXPECT_EQ(container->GetData<UserInventory>().GetItemCount(id), count) << id;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    bool damaged = !c.member.empty();
    EXPECT_EQ(log.Count(LogLevel::Warning), damaged ? 1 : 0);
    if (damaged) {
      EXPECT_TRUE(log.Contains(c.member + ": ")) << log.records().front().message;
    }
    // The damaged file, whole, beside the record: what the next save replaces is not lost.
    std::string damagedFile = file(c.userData != "{}" ? "UserData" : "UserInventory").string();
    EXPECT_EQ(fs::exists(damagedFile + ".corrupt"), damaged);
    if (damaged) {
      EXPECT_EQ(ReadText(damagedFile + ".corrupt"), c.userData != "{}" ? c.userData : c.inventory);
      container->Save();
      EXPECT_EQ(ReadText(damagedFile + ".corrupt"), c.userData != "{}" ? c.userData : c.inventory);
      LogCapture relaunch;
      Open();
      EXPECT_TRUE(relaunch.records().empty()) << "the save wrote a sound file";
    }
  }
}

// Files that cannot be parsed: the record starts from its defaults, one error names the file, the
// file is kept beside as ".sav.corrupt", and the next save writes a good file.
TEST_F(DataContainerTest, CorruptFileIsKeptAsideAndReplacedAtTheNextSave) {
  const std::vector<std::string> corrupt = {
      "",
      "{",
      R"({"$type": "palvex::UserData", "Name": "Ann", "Level")",
      "[1, 2]",
      "\"Player\"",
      R"({"Level": 1e400})",
      "{\"Name\": \"\xff\"}",
      "\xef\xbb\xbf{\"Level\": 2} trailing",
      // Deeper than any record: refused before parsing, so nothing recurses with its depth.
      "{\"Name\":" + std::string(50000, '[') + std::string(50000, ']') + ",\"Level\":7}",
  };
  for (const std::string& text : corrupt) {
    SCOPED_TRACE(text);
    fs::remove_all(saves());
    WriteText(file("UserData"), text);
    LogCapture log;
    auto container = Open();
    EXPECT_EQ(container->GetData<UserData>().Level, 0);
    EXPECT_EQ(container->GetData<UserData>().Name, "Player");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, file("UserData").string()), 1);
    EXPECT_EQ(ReadText(file("UserData").string() + ".corrupt"), text);
    EXPECT_FALSE(fs::exists(file("UserData")));

    container->GetData<UserData>().Level = 5;
    container->Save();
    EXPECT_EQ(Open()->GetData<UserData>().Level, 5);
  }
}

// Every one-byte change of a player's save files (each byte with its lowest bit flipped, or
// deleted): no crash, and whatever the damaged file says that the loaded record does not hold has
// a kept copy and a log line naming the file. Quietly loaded means exactly what the file says.
TEST_F(DataContainerTest, NoOneByteDamageCostsProgressWithoutAKeptCopy) {
  {
    auto container = Open();
    UserInventory& inventory = container->GetData<UserInventory>();
    inventory.AddItem("coins", 1234);
    inventory.AddItem("1_sub_level", 5);
    inventory.AddItem("0_sub_level", 3);  // one flipped bit away from the key above
    inventory.AddItem("3_finish", 1);
    container->GetData<UserData>().Level = 17;
    container->GetData<UserData>().EquippedItemIds.Set("current_item", "hat");
    container->Save();
  }
  const std::string kNames[] = {"UserData", "UserInventory"};
  const std::string originals[] = {ReadText(file(kNames[0])), ReadText(file(kNames[1]))};
  int kept = 0, quiet = 0;
  for (int which = 0; which < 2; ++which) {
    const std::string& original = originals[which];
    for (std::size_t at = 0; at < original.size(); ++at) {
      for (bool erase : {false, true}) {
        std::string damaged = original;
        if (erase) {
          damaged.erase(at, 1);
        } else {
          damaged[at] = char(damaged[at] ^ 1);
        }
        SCOPED_TRACE(damaged);
        fs::remove_all(saves());
        WriteText(file(kNames[which]), damaged);
        WriteText(file(kNames[1 - which]), originals[1 - which]);
        LogCapture log;
        auto container = Open();
        std::string corrupt = file(kNames[which]).string() + ".corrupt";
        const SaveableBase& record = which == 0 ? static_cast<const SaveableBase&>(container->GetData<UserData>())
                                                : container->GetData<UserInventory>();
        if (fs::exists(corrupt)) {
          ++kept;
          EXPECT_EQ(ReadText(corrupt), damaged);
          EXPECT_EQ(log.Count(LogLevel::Warning, file(kNames[which]).string()) +
                        log.Count(LogLevel::Error, file(kNames[which]).string()),
                    1);
          continue;
        }
        ++quiet;
        pv::JsonError error;
        std::vector<std::string> repeated;
        auto said = pv::ParseJson(damaged, 64, error, &repeated);
        ASSERT_TRUE(said) << "refused text must be kept aside: " << error.message;
        EXPECT_TRUE(repeated.empty()) << "a value dropped for a repeated name must be kept aside";
        EXPECT_EQ(nlohmann::json::parse(record.SerializeData()), *said);
        EXPECT_TRUE(log.records().empty());
      }
    }
  }
  EXPECT_GT(kept, 0);
  EXPECT_GT(quiet, 0);
}

// What is no regular file in place of a save (a FIFO, a link to /dev/zero or out of the folder)
// is read without blocking and refused: defaults, one error, moved aside, and the next save
// writes a real file.
TEST_F(DataContainerTest, SpecialFilesInPlaceOfASaveDoNotHangTheStart) {
  WriteText(dir.path() / "elsewhere.sav", R"({"Level": 8})");
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> cases = {
      {"FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"/dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"link out", [&](const fs::path& f) { fs::create_symlink(dir.path() / "elsewhere.sav", f); }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    fs::remove_all(saves());
    fs::create_directories(saves());
    make(file("UserData"));
    LogCapture log;
    auto container = Open();
    EXPECT_EQ(container->GetData<UserData>().Level, 0);
    EXPECT_EQ(log.Count(LogLevel::Error, file("UserData").string()), 1);
    container->GetData<UserData>().Level = 3;
    container->Save();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file("UserData"))));
    EXPECT_EQ(Open()->GetData<UserData>().Level, 3);
  }
  EXPECT_EQ(ReadText(dir.path() / "elsewhere.sav"), R"({"Level": 8})") << "nothing outside the folder was touched";
}

// A process killed at any call of a save of two records: the next launch finds both records from
// one save (the old one until the commit point, the new one after), no temporary file, and no
// log line but the note that an interrupted save was finished.
TEST_F(DataContainerTest, AKillAtAnyStepOfASaveLeavesEveryRecordFromOneSave) {
  int finishedForward = 0;
  for (int call = 0;; ++call) {
    SCOPED_TRACE("killed at call " + std::to_string(call));
    fs::remove_all(saves());
    {
      auto container = Open();
      container->GetData<UserInventory>().AddItem("coins", 5);
      container->GetData<UserData>().Level = 2;
      container->Save();
    }
    testing::KillingFileSystem killing(call);
    {
      auto container = Open(killing);
      container->GetData<UserInventory>().AddItem("coins", 2);
      container->GetData<UserData>().Level = 9;
      if (killing.died()) continue;  // died while opening: nothing of the new save exists
      try {
        container->Save();
      } catch (const SaveError&) {
        EXPECT_TRUE(killing.died()) << "only the kill fails this save";
      }
    }
    bool killed = killing.died();

    LogCapture log(true);
    auto relaunched = Open();
    int level = relaunched->GetData<UserData>().Level;
    double coins = relaunched->GetData<UserInventory>().GetItemCount("coins");
    EXPECT_TRUE((level == 2 && coins == 5) || (level == 9 && coins == 7)) << level << " / " << coins;
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    finishedForward += killed && level == 9;
    for (const std::string& name : pv::FileSystem::Native().List(saves())) {
      EXPECT_TRUE(name == "UserData.sav" || name == "UserInventory.sav") << name << " left behind";
    }
    if (!killed) {
      EXPECT_EQ(level, 9);
      break;
    }
  }
  EXPECT_GT(finishedForward, 0) << "some kills fell after the commit point and were finished at the relaunch";
}

TEST_F(DataContainerTest, AKillAtAnyStepOfAFirstLaunchLeavesEachRecordMissingOrItsDefaults) {
  // A first launch's files are written one by one, without a commit manifest.
  for (int call = 0;; ++call) {
    SCOPED_TRACE("killed at call " + std::to_string(call));
    fs::remove_all(saves());
    testing::KillingFileSystem killing(call);
    {
      auto container = Open(killing);
      container->WriteMissingFiles();
    }
    LogCapture log(true);
    auto relaunched = Open();
    EXPECT_EQ(relaunched->GetData<UserData>().Level, 0);
    EXPECT_FALSE(relaunched->GetData<UserInventory>().HasItem("coins"));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    for (const std::string& name : pv::FileSystem::Native().List(saves())) {
      EXPECT_TRUE(name == "UserData.sav" || name == "UserInventory.sav") << name << " left behind";
    }
    if (!killing.died()) {
      EXPECT_TRUE(fs::exists(file("UserData")) && fs::exists(file("UserInventory")));
      break;
    }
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

TEST_F(DataContainerTest, AFirstLaunchSaveWhoseFolderCannotBeMadeFailsAsASave) {
  WriteText(dir.path() / "blocker", "a file where the save folder's parent should be");
  DataContainer container(dir.path() / "blocker" / "Saves");
  container.RegisterSaveable(UserData{});
  container.WriteMissingFiles();
  EXPECT_TRUE(container.saveFailure());
  EXPECT_THROW(container.Save(), SaveError);
  // Once the way is clear, the next save makes the folder after all.
  fs::remove(dir.path() / "blocker");
  EXPECT_NO_THROW(container.Save());
  EXPECT_FALSE(container.saveFailure());
  EXPECT_TRUE(fs::exists(dir.path() / "blocker" / "Saves" / "UserData.sav"));
}

// A folder that cannot be looked into is no first launch: defaults in memory, but no save writes
// over the files it could not read, and every save says so.
TEST_F(DataContainerTest, AnUnreadableFolderIsNoFirstLaunch) {
  {
    auto container = Open();
    container->GetData<UserData>().Level = 5;
    container->Save();
  }
  FailingFileSystem unreadable;
  unreadable.unreadableFolder = true;
  LogCapture log;
  auto container = Open(unreadable);
  EXPECT_EQ(container->GetData<UserData>().Level, 0);
  EXPECT_EQ(log.Count(LogLevel::Error, file("UserData").string()), 1);
  container->GetData<UserData>().Level = 1;
  container->SaveInBackground();
  EXPECT_TRUE(container->saveFailure());
  try {
    container->Save();
    FAIL() << "the save did not fail";
  } catch (const SaveError& e) {
    EXPECT_NE(std::string(e.what()).find(file("UserData").string()), std::string::npos) << e.what();
  }
  EXPECT_EQ(Open()->GetData<UserData>().Level, 5);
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
