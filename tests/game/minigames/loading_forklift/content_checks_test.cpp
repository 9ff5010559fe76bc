// The content validator on the loading game: the shipped template and settings pass; a template
// that would stop the game in play, and a speed that would make a move last for ever, are refused
// with their file, JSON path and message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/content_folder.h"
#include "common/test_engine.h"
#include "platform/assets/validator.h"

namespace palvex {
namespace {

namespace fs = std::filesystem;
constexpr const char* kTemplate = "templates/loading_forklift/LoadingForkliftMiniGame.json";

class LoadingContentTest : public ::testing::Test {
 protected:
  LoadingContentTest() {
    for (const char* part : {"templates/loading_forklift", "settings/loading_forklift"}) {
      fs::create_directories((root.path() / part).parent_path());
      fs::copy(pv::testing::ContentFolder() / part, root.path() / part, fs::copy_options::recursive);
    }
    fs::create_directories(root.path() / "scenes");
    std::ofstream(root.path() / "project.json") << R"({"scenes": ["Game"], "physics": {"layers": ["Default", "UI", "Ground", "Cargo"]}})";
    std::ofstream(root.path() / "scenes/Game.json") << R"({"kind": "scene"})";
  }
  nlohmann::ordered_json Read(const char* path) { return nlohmann::ordered_json::parse(std::ifstream(root.path() / path)); }
  void Write(const char* path, const nlohmann::ordered_json& json) { std::ofstream(root.path() / path) << json.dump(1); }
  std::vector<std::string> Problems() {
    pv::assets::Content content(engine.engine(), root.path());
    std::vector<std::string> lines;
    for (const auto& p : pv::assets::ValidateContent(content, pv::assets::CheckDepth::Quick)) lines.push_back(p.ToString());
    return lines;
  }
  // The object of the template at a path of child names below the root.
  static nlohmann::ordered_json& Child(nlohmann::ordered_json& object, std::initializer_list<const char*> names) {
    nlohmann::ordered_json* at = &object;
    for (const char* name : names) {
      auto& children = (*at)["children"];
      at = &*std::find_if(children.begin(), children.end(), [&](const auto& c) { return c["name"] == name; });
    }
    return *at;
  }

  pv::testing::TestEngine engine;
  pv::testing::TempDir root;
};

TEST_F(LoadingContentTest, TheShippedContentPasses) { EXPECT_EQ(Problems(), std::vector<std::string>{}); }

TEST_F(LoadingContentTest, MissingReferencesAButtonWithoutColliderAndAStandingSpeedAreReported) {
  auto game = Read(kTemplate);
  auto& root = game["root"];
  // Children in file order: Camera 0, ..., Rack 9, Forklift 10; the rack's StorageRack and the
  // forklift's LoadingForklift are their first components.
  ASSERT_EQ(root["children"][9]["name"], "Rack");
  ASSERT_EQ(root["children"][10]["name"], "Forklift");
  root["children"][9]["components"][0]["fields"].erase("boundaryPoint");
  root["children"][10]["components"][0]["fields"]["forkOrigin"] = nullptr;
  auto& button = Child(root, {"Camera", "Panel", "CollectButton"});
  button["components"].erase(1);  // its BoxCollider
  root["components"][1]["fields"]["steeringWheel"] = "@LoadingForkliftMiniGame/Camera/Panel";
  Write(kTemplate, game);
  auto settings = Read("settings/loading_forklift/LoadingForkliftSettings.json");
  settings["fields"]["dashSpeed"] = 0;
  Write("settings/loading_forklift/LoadingForkliftSettings.json", settings);

  std::vector<std::string> problems = Problems();
  auto has = [&](const std::string& line) { return std::find(problems.begin(), problems.end(), line) != problems.end(); };
  std::string file = std::string(kTemplate) + ": ";
  EXPECT_TRUE(has(file + "/root/children/9/components/0/fields/boundaryPoint: expected a reference to an object of this template"));
  EXPECT_TRUE(has(file + "/root/children/10/components/0/fields/forkOrigin: expected a reference to an object of this template"));
  EXPECT_TRUE(has(file + "/root/children/0/children/0/children/3: expected a collider on the button's object or below it: presses find the button by ray cast"));
  EXPECT_TRUE(has(file + "/root/components/1/fields/steeringWheel: expected an object with a SteeringWheel"));
  EXPECT_TRUE(has("settings/loading_forklift/LoadingForkliftSettings.json: /fields/dashSpeed: expected a speed above 0"));
  EXPECT_EQ(problems.size(), 5u) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace palvex
