// The content validator on shop content: the shipped shop files pass, and shop screens and settings
// that would fail when a shop opens are rejected with file, JSON path and message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/content_folder.h"
#include "common/test_engine.h"
#include "platform/assets/content.h"
#include "platform/assets/validator.h"
#include "platform/canvas/canvas_content.h"

namespace palvex {
namespace {

namespace fs = std::filesystem;

// Builds a small content folder in a temporary directory from the shipped shop files and a minimal
// project, so tests can add faulty files without touching the real content.
class ShopContentTest : public ::testing::Test {
 protected:
  ShopContentTest() {
    // The relative paths are kept, because the JSON files refer to each other by paths from the
    // content root.
    for (const char* part : {"templates/shop", "settings/shop", "sprites"}) {
      // The recursive copy creates the last directory itself but not the ones above it, so
      // `templates` and `settings` have to exist first.
      fs::create_directories((root.path() / part).parent_path());
      fs::copy(pv::testing::ContentFolder() / part, root.path() / part, fs::copy_options::recursive);
    }
    fs::create_directories(root.path() / "scenes");
    Write("project.json", R"({"scenes": ["Empty"]})");
    Write("scenes/Empty.json", R"({"kind": "scene"})");
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before Problems() reads it. The folder has to exist already, since a failed open is not
  // reported.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root.path() / path) << text; }
  std::vector<std::string> Problems() {
    // A new Content for each call, so files written since the last call are seen.
    pv::assets::Content content(engine.engine(), root.path());
    pv::canvas::UseContent(engine.engine(), content);
    std::vector<std::string> lines;
    for (const auto& p : pv::assets::ValidateContent(content, pv::assets::CheckDepth::Quick)) lines.push_back(p.ToString());
    return lines;
  }

  pv::testing::TestEngine engine;
  pv::testing::TempDir root;
};

TEST_F(ShopContentTest, TheShippedShopPassesAndBrokenScreensAndSettingsAreNamed) {
  // The baseline: with no problems in the copied files, whatever is listed later comes from the
  // three files written below.
  EXPECT_EQ(Problems(), std::vector<std::string>{});

  // The page template is a correct one and gets no line below. The indicator has two faults, no
  // ToggleGroup beside it and a template without a Toggle, and both are reported under the same
  // field.
  Write("templates/shop/Broken.json", R"({"kind": "template", "root": {"name": "Broken", "components": [
      {"type": "ShopDependencyInstaller", "fields": {"shopListElementTemplate": "templates/shop/PageDot.json",
                                                    "shopShowroomPageTemplate": "templates/shop/ShopShowroomPage.json"}},
      {"type": "ShopView"}], "children": [
      {"name": "Dots", "components": [{"type": "PageIndicator", "fields": {"pageIndicatorTemplate": "templates/shop/ShopListElement.json"}}]}]}})");
  // Listing the same inventory twice repeats its category, and the second entry, index 1, is the
  // one named.
  Write("settings/shop/Bad.json", R"({"kind": "settings", "type": "ShopConfiguration", "fields": {"maxItemsPerPage": 0,
      "Inventories": ["settings/shop/HatsInventory.json", "settings/shop/HatsInventory.json"]}})");
  // Index 0 is fine, index 1 has an empty id, and index 2 repeats 'a'. The repeat is reported, not
  // the first use.
  Write("settings/shop/Twice.json", R"({"kind": "settings", "type": "ShopInventory", "fields": {"categoryId": "x",
      "inventory": [{"inventoryId": "a"}, {"inventoryId": ""}, {"inventoryId": "a"}]}})");
  // The lists are compared whole and in order, so a missing, extra or reordered problem fails the
  // test.
  EXPECT_EQ(Problems(), (std::vector<std::string>{
      "settings/shop/Bad.json: /fields/maxItemsPerPage: a page must hold at least 1 item",
      "settings/shop/Bad.json: /fields/Inventories/1: the category 'hats' is already listed",
      "settings/shop/Twice.json: /fields/inventory/1/inventoryId: a good needs an inventory id",
      "settings/shop/Twice.json: /fields/inventory/2/inventoryId: the inventory id 'a' is used twice",
      "templates/shop/Broken.json: /root/components/0/fields/objectPoolHolder: the pools need an object to keep spare items under",
      "templates/shop/Broken.json: /root/components/0/fields/shopListElementTemplate: the template 'templates/shop/PageDot.json' has no ShopListElement",
      "templates/shop/Broken.json: /root/components/1/fields/scrollPager: the view needs a pager",
      "templates/shop/Broken.json: /root/children/0/components/0/fields/pageIndicatorTemplate: a page indicator's object needs a ToggleGroup",
      "templates/shop/Broken.json: /root/children/0/components/0/fields/pageIndicatorTemplate: the template 'templates/shop/ShopListElement.json' has no Toggle",
  }));
}

}  // namespace
}  // namespace palvex
