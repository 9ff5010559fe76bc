/*
 * Checks how a sprite name is looked up across several atlases and what comes back when none has
 * it. Two small atlases are written to a temporary directory, and a sprite library on that
 * directory serves the container's requests. The order of the container's list decides which atlas
 * wins a shared name.
 */
#include "core/sprite_atlases_container.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/test_engine.h"
#include "platform/engine/log.h"
#include "platform/render/png.h"

namespace palvex {
namespace {

// Two atlases that both have a "coin": "first" only has "gem", "second" only has "star".
class SpriteAtlasesContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteAtlas("first", R"({"sprites": {"coin": [0, 0, 8, 8], "gem": [8, 0, 8, 8]}})");
    WriteAtlas("second", R"({"sprites": {"coin": [0, 0, 4, 4], "star": [4, 0, 4, 4]}})");
    container.atlases = {"first", "second"};
  }

  void WriteAtlas(const std::string& name, const std::string& description) {
    // Four bytes per pixel, 16 * 16 * 4 = 1024 in all; the tests look at names and sizes, so one
    // flat value will do.
    pv::render::Image picture{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 200)};
    ASSERT_TRUE(pv::render::WritePng(picture, dir.path() / (name + ".png")));
    std::ofstream(dir.path() / (name + ".atlas.json")) << description;
  }

  pv::testing::TempDir dir;
  // Declared after `dir` because it takes its path; the atlas files are written later, in SetUp.
  pv::canvas::SpriteLibrary library{dir.path()};
  SpriteAtlasesContainer container;
};

TEST_F(SpriteAtlasesContainerTest, TheEarlierAtlasWinsAndEachAtlasIsAsked) {
  EXPECT_EQ(container.GetSprite("coin", library)->name, "first/coin");
  EXPECT_EQ(container.GetSprite("gem", library)->name, "first/gem");
  EXPECT_EQ(container.GetSprite("star", library)->name, "second/star");

  // Reversing the list on the same container changes the answer, so the earlier lookup of "coin"
  // does not stick.
  container.atlases = {"second", "first"};
  EXPECT_EQ(container.GetSprite("coin", library)->name, "second/coin");
}

TEST_F(SpriteAtlasesContainerTest, ANameNoAtlasHasGivesTheHundredPixelPlaceholder) {
  pv::LogCapture log;
  auto missing = container.GetSprite("nothing", library);
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->placeholder);
  EXPECT_EQ(missing->size, pv::Vec2(100, 100));
  EXPECT_EQ(missing->texture->width(), 100);
  EXPECT_EQ(missing->texture->height(), 100);
  // Compares pointers: different missing names share one placeholder.
  EXPECT_EQ(container.GetSprite("another", library), missing);
  // Asking the atlases in turn is no error: only an atlas that cannot be read would be one.
  EXPECT_EQ(log.Count(pv::LogLevel::Error), 0);

  // With no atlas to ask, even "coin" falls back to that same placeholder.
  container.atlases.clear();
  EXPECT_EQ(container.GetSprite("coin", library), missing);
}

}  // namespace
}  // namespace palvex
