// The content validator on quest configurations: what would fail a draw, a claim or a look-up at
// run time is reported with its file, JSON path and message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/test_engine.h"
#include "platform/assets/validator.h"

namespace palvex {
namespace {

// Works on real files in a temporary content folder: a project with one empty scene, plus a
// settings file that Problems() overwrites on each call. One test can therefore check many
// configurations in a row. The project and scene must raise no problem themselves, since the sound
// configurations are expected to give an empty list.
class QuestContentChecks : public ::testing::Test {
 protected:
  QuestContentChecks() {
    std::filesystem::create_directories(root.path() / "settings");
    std::filesystem::create_directories(root.path() / "scenes");
    std::ofstream(root.path() / "project.json") << R"({"scenes": ["Empty"]})";
    std::ofstream(root.path() / "scenes/Empty.json") << R"({"kind": "scene"})";
  }
  // Both arguments are pasted into the JSON as they are, so `fields` must already be a complete
  // JSON value.
  std::vector<std::string> Problems(const std::string& type, const std::string& fields) {
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before Content looks at it.
    std::ofstream(root.path() / "settings/Quests.json") << R"({"kind": "settings", "type": ")" + type + R"(", "fields": )" + fields + "}";
    pv::assets::Content content(engine.engine(), root.path());
    std::vector<std::string> lines;
    for (const auto& p : pv::assets::ValidateContent(content, pv::assets::CheckDepth::Quick)) lines.push_back(p.ToString());
    return lines;
  }

  pv::testing::TestEngine engine;
  pv::testing::TempDir root;
};

// The defaults agree with each other, one condition and one reward, so a case replaces just the
// part it wants to break.
std::string Task(int id, const std::string& conditions = R"([{"Value": 2}])", const std::string& rewards = R"([{"Type": "coins", "Amount": 5}])") {
  return R"({"Id": )" + std::to_string(id) + R"(, "ConditionData": )" + conditions + R"(, "RewardData": )" + rewards + "}";
}
std::string Daily(const std::string& categories, const std::string& extra = R"([{"Type": "coins", "Amount": 1}])") {
  return R"({"Categories": )" + categories + R"(, "ExtraReward": )" + extra + "}";
}
const std::string kFile = "settings/Quests.json: ";

TEST_F(QuestContentChecks, SoundConfigurationsPass) {
  // The smallest set that can be drawn: a size of 1 and one task of weight 2.
  EXPECT_EQ(Problems("DailyQuestsConfig", Daily(R"([{"Size": 1, "Items": [{"Weight": 2, "TaskData": )" + Task(1) + "}]}]")), std::vector<std::string>{});
  EXPECT_EQ(Problems("AchievementsConfig", R"({"TasksData": [)" + Task(1) + "]}"), std::vector<std::string>{});
}

TEST_F(QuestContentChecks, BadConfigurationsAreRejectedWithFilePathAndMessage) {
  struct Case {
    std::string type, fields, problem;
  };
  // Left open on purpose: each use appends a task and the closing brace.
  const std::string item = R"({"Weight": 1, "TaskData": )";
  // A case may break more than one rule. Conditions of 1 and 0 with the single default reward give
  // a bad target and also a count mismatch. The zero-weight case has a size of 0, so that it does
  // not ask for more tasks than the category can give. The last case empties the rewards too,
  // which keeps both counts equal at 0.
  const Case cases[] = {
      {"DailyQuestsConfig", Daily(R"([{"Size": 2, "Items": [)" + item + Task(1) + "}, " + item + Task(1) + "}]}]"),
       "/fields/Categories/0/Items/1/TaskData/Id: the task id 1 is used twice"},
      {"DailyQuestsConfig", Daily(R"([{"Size": 2, "Items": [)" + item + Task(1) + "}]}]"),
       "/fields/Categories/0/Size: expected at least 2 distinct tasks of positive weight, the category has 1"},
      {"DailyQuestsConfig", Daily(R"([{"Size": 0, "Items": [{"Weight": 0, "TaskData": )" + Task(1) + "}]}]"),
       "/fields/Categories/0/Items/0/Weight: expected a weight above 0"},
      {"DailyQuestsConfig", Daily("[]", R"([{"Type": "gems", "Amount": 1}])"), "/fields/ExtraReward/0/Type: expected \"coins\" or \"keys\", found \"gems\""},
      {"DailyQuestsConfig", Daily("[]", "[]"), "/fields/ExtraReward: expected at least one extra reward"},
      {"AchievementsConfig", R"({"TasksData": [)" + Task(3, R"([{"Value": 1}, {"Value": 0}])") + "]}",
       "/fields/TasksData/0/ConditionData/1/Value: expected a target above 0"},
      {"AchievementsConfig", R"({"TasksData": [)" + Task(3, R"([{"Value": 1}, {"Value": 2}])") + "]}",
       "/fields/TasksData/0/RewardData: expected one reward per condition (stage)"},
      {"AchievementsConfig", R"({"TasksData": [)" + Task(3, "[]", "[]") + "]}", "/fields/TasksData/0/ConditionData: expected at least one condition"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems = Problems(c.type, c.fields);
    // Looks for the expected line among the reported ones instead of comparing whole lists,
    // because other problems may stand beside it.
    EXPECT_NE(std::find(problems.begin(), problems.end(), kFile + c.problem), problems.end())
        << c.problem << "\n  got: " << ::testing::PrintToString(problems);
  }
}

}  // namespace
}  // namespace palvex
