/*
 * Checks EngineRemoteConfig against the engine's remote settings, where Update plays the incoming
 * answer. Constructing the config starts a fetch that stays open through a cached answer and ends
 * at the first one from the server, which then fills the config's fields.
 */
#include "services/remote_config/engine_remote_config.h"

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "services/remote_config/game_remote_config.h"

namespace palvex {
namespace {

TEST(EngineRemoteConfig, FetchEndsAtTheFirstAnswerFromTheServerAndReadsFourTypes) {
  pv::testing::TestEngine engine;
  pv::sdk::EngineRemoteSettings settings;
  EngineRemoteConfig provider(settings);
  GameRemoteConfig config;
  config.Construct(provider);

  settings.Update(false, {{"ad_inter_timeout", 5}}, 200);
  EXPECT_FALSE(config.remoteSetupData().fromServer) << "a cached answer does not end the fetch";
  settings.Update(true, {{"ad_inter_timeout", 7}, {"ad_inter_enabled", false}, {"minimal_app_version", "2.0"}}, 200);
  engine.Frames();
  EXPECT_TRUE(config.remoteSetupData().fromServer);
  EXPECT_EQ(config.interTimeoutAfterInter, 7);
  EXPECT_FALSE(config.interEnabled);
  EXPECT_EQ(config.minimalAppVersion, "2.0");
  // The provider drops its subscription when the fetch ends, so later answers no longer reach it.
  EXPECT_EQ(settings.completed.subscriberCount(), 0u);
  // Int64 is not among the types served, while the integer 7 does convert to a Float.
  EXPECT_EQ(provider.GetValue("ad_inter_timeout", RemoteValueType::Int64), std::nullopt);
  EXPECT_EQ(provider.GetValue("ad_inter_timeout", RemoteValueType::Float), RemoteValue(7.0f));
}

}  // namespace
}  // namespace palvex
