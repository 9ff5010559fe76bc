/*
 * Checks how dotted version texts are parsed and compared, and when a minimal version asks for an
 * update. A comparison starts an engine with a given application version, fills a GameRemoteConfig
 * from a fake provider and then asks the comparer, so the path from the remote key to the answer
 * runs as a whole. A text that cannot be parsed surfaces as std::invalid_argument.
 */
#include "services/remote_config/app_version.h"

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "services/remote_config/app_version_comparer_service.h"
#include "services/remote_config/fake_remote_config_provider.h"

namespace palvex {
namespace {

pv::EngineConfig RunningVersion(const char* version) {
  pv::EngineConfig config;
  config.applicationVersion = version;
  return config;
}

TEST(AppVersionComparerService, ComparesMinimalWithRunningVersion) {
  struct Case {
    const char* minimal;
    const char* running;
    bool update;
  };
  // A missing component ranks below an explicit zero: 1.2.0 is newer than 1.2, but 1.2 is not
  // newer than 1.2.0. Components compare as numbers, so 1.10 is above 1.9.
  const Case cases[] = {
      {"1.2.0", "1.2", true},  {"1.2", "1.2.0", false}, {"1.2", "1.2", false},       {"1.2.3.4", "1.2.3.4", false},
      {"1.10", "1.9", true},   {"2.0", "1.99.99.99", true}, {"1.0.1", "1.0.0.5", true}, {"0.9", "1.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.minimal) + " vs " + c.running);
    pv::testing::TestEngine engine(RunningVersion(c.running));
    testing::FakeRemoteConfigProvider provider;
    provider.held = {{"minimal_app_version", c.minimal}};
    GameRemoteConfig config;
    config.requeryAttemptsCount = 0;
    config.Construct(provider);
    EXPECT_EQ(AppVersionComparerService(config).IsUpdateApp(), c.update);
  }
}

TEST(AppVersion, TextsThatAreNoVersionFailWithTheirText) {
  // The last text has the right shape and is refused for the size of its second number.
  for (const char* text : {"", "1", "1.2.3.4.5", "1.a", "1..2", "-1.2", "1.2.", ".1.2", "1.2 ", "v1.2", "1.99999999999"}) {
    SCOPED_TRACE(text);
    try {
      AppVersion::Parse(text);
      ADD_FAILURE() << "parsed";
    } catch (const std::invalid_argument& e) {
      // The quotes pin down the whole text: for '1', a message quoting '1.2' would not match.
      EXPECT_NE(std::string(e.what()).find(std::string("'") + text + "'"), std::string::npos) << e.what();
    }
  }
}

TEST(AppVersionComparerService, UnparseableMinimalVersionFailsTheCheck) {
  pv::testing::TestEngine engine(RunningVersion("1.0"));
  testing::FakeRemoteConfigProvider provider;
  provider.held = {{"minimal_app_version", "latest"}};
  GameRemoteConfig config;
  config.requeryAttemptsCount = 0;
  // Construct stores the text without throwing; the exception comes from IsUpdateApp, where the
  // text is parsed.
  config.Construct(provider);
  EXPECT_THROW(AppVersionComparerService(config).IsUpdateApp(), std::invalid_argument);
}

}  // namespace
}  // namespace palvex
