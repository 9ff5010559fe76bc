// An area batcher written in a template: its fields, the settings record and the roots it names.
#include <gtest/gtest.h>

#include <fstream>

#include "common/test_engine.h"
#include "platform/assets/content.h"
#include "platform/engine/scene_object.h"
#include "tech_art/batching/area_batcher.h"

namespace palvex::tech_art {
namespace {

class AreaBatcherContentTest : public ::testing::Test {
 protected:
  // The counts go in as raw JSON text, so a test can write an array that is too short or holds a
  // fraction. Each call rewrites the same template file.
  void Write(const std::string& segmentCounts) {
    std::filesystem::create_directories(dir.path() / "templates");
    std::ofstream(dir.path() / "templates/Yard.json") << R"({"kind": "template", "root": {
      "name": "Yard",
      "components": [{"type": "AreaBatcher", "fields": {
        "center": [1, 0, 0], "boundingBox": [10, 2, 2], "segmentCounts": )" << segmentCounts << R"(,
        "batchingRoot": "@Yard/Crates", "patchesRoot": "@Yard/Patches",
        "settings": {"Colors": true, "UV0": false, "Pivots": {"Write": true, "UVIndex": 0}}}}],
      "children": [{"name": "Crates"}, {"name": "Patches"}]}})";
  }
  pv::testing::TempDir dir;
  pv::testing::TestEngine engine;
  // Built from the engine and the directory, so it has to be declared after both.
  pv::assets::Content content{engine.engine(), dir.path()};
};

TEST_F(AreaBatcherContentTest, ReadsItsFieldsAndRoots) {
  Write("[2, 1, 1]");
  // Instantiating wakes the component, so the cells checked at the end exist without a call to
  // Init: two along x times one along y and z.
  pv::SceneObject& yard = content.Instantiate(*content.LoadTemplate("templates/Yard.json"));
  const auto& batcher = *yard.GetComponent<AreaBatcher>();
  EXPECT_EQ(batcher.segmentCounts, glm::ivec3(2, 1, 1));
  EXPECT_EQ(batcher.center, pv::Vec3(1, 0, 0));
  EXPECT_TRUE(batcher.settings.Colors);
  EXPECT_FALSE(batcher.settings.UV0);
  EXPECT_TRUE(batcher.settings.Pivots.Write);
  // Pivots may use channel 0 because UV0 is off, which leaves 0 as the next free channel.
  EXPECT_EQ(batcher.settings.Problem(), "");
  EXPECT_EQ(batcher.batchingRoot->name(), "Crates");
  EXPECT_EQ(batcher.patchesRoot->name(), "Patches");
  EXPECT_EQ(yard.transform().childCount(), 2) << "named roots: no PatchesRoot of its own";
  EXPECT_EQ(batcher.patches().size(), 2u) << "the cells are ready once it wakes";
}

TEST_F(AreaBatcherContentTest, SegmentCountsAreThreeWholeNumbers) {
  for (const char* counts : {"[2, 1]", "[2, 1.5, 1]"}) {
    Write(counts);
    // A new loader for each pass, so that nothing kept from the previous file can answer for the
    // rewritten one.
    pv::assets::Content fresh(engine.engine(), dir.path());
    try {
      fresh.LoadTemplate("templates/Yard.json");
      ADD_FAILURE() << counts << " was accepted";
    } catch (const pv::assets::ContentError& e) {
      // A wrong length and a fraction both give exactly one problem, not one per number, and its
      // path leads into the component's fields.
      ASSERT_EQ(e.problems().size(), 1u) << counts;
      EXPECT_EQ(e.problems()[0].file, "templates/Yard.json");
      EXPECT_NE(e.problems()[0].jsonPath.find("/root/components/0/fields"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace palvex::tech_art
