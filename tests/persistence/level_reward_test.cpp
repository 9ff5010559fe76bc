/*
 * Loads a reward settings asset from a temporary content folder and checks that each JSON field
 * reaches the member of the same name.
 */
#include "persistence/level_reward.h"

#include <fstream>

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/assets/content.h"

namespace palvex {
namespace {

TEST(LevelRewardTest, LoadsAsASettingsAssetByItsFieldNames) {
  pv::testing::TestEngine engine;
  pv::testing::TempDir assets;
  std::filesystem::create_directories(assets.path() / "settings");
  // The stream is a temporary that closes with this statement, so the asset is complete before it
  // is loaded. FailScreenTimer is written without a fraction and still has to fill a float.
  std::ofstream(assets.path() / "settings" / "LevelReward.json") << R"({"kind": "settings", "type": "LevelReward",
    "fields": {"CoinsPerLevel": 25, "Multiplier": 3, "ShowNoThanksButtonDelay": 1.5, "FailScreenTimer": 5}})";
  pv::assets::Content content(engine.engine(), assets.path());
  auto reward = content.LoadSettings<LevelReward>("settings/LevelReward.json");
  EXPECT_EQ(reward->CoinsPerLevel, 25);
  EXPECT_EQ(reward->Multiplier, 3);
  EXPECT_FLOAT_EQ(reward->ShowNoThanksButtonDelay, 1.5f);
  EXPECT_FLOAT_EQ(reward->FailScreenTimer, 5.0f);
}

}  // namespace
}  // namespace palvex
