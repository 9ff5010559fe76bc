/*
 * Runs the remote configuration against a simulated cloud SDK whose server is a JSON file that the
 * tests rewrite. A fetch waits for the SDK to be ready, reads that file and stores the activated
 * values in the data directory, where the next run finds them before any fetch. The dependency
 * status decides whether the SDK ever becomes ready, which lets a test shut out fetching and see
 * stored values or defaults alone. The last test checks the installer's bindings and the shipped
 * defaults.
 */
#include "common/content_folder.h"
#include "services/remote_config/cloud_remote_config.h"

#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/assets/container_content.h"
#include "platform/assets/content.h"
#include "platform/di/container.h"
#include "platform/engine/log.h"
#include "services/remote_config/game_remote_config.h"
#include "services/remote_config/remote_config_installer.h"

namespace palvex {
namespace {

namespace fs = std::filesystem;

// One run of the game's remote configuration over the cloud stand-ins, in a data directory that
// outlives the run.
struct CloudRun {
  // Members are built in the order of their declaration, so the SDK exists before the cloud
  // service, and both services before the provider that uses them. Initialize comes last, when
  // everything that waits for readiness is in place.
  explicit CloudRun(const fs::path& dataDir, pv::sdk::DependencyStatus status, const fs::path& server)
      : engine(Config(dataDir)), sdk(CloudSettings(status), dataDir / "cloud.jsonl"), cloud(sdk), service(Options(dataDir, server)),
        provider(cloud, service) {
    cloud.Initialize();
  }
  static pv::EngineConfig Config(const fs::path& dataDir) {
    pv::EngineConfig config;
    config.dataDirectory = dataDir;
    return config;
  }
  static pv::sdk::CloudSdkSettings CloudSettings(pv::sdk::DependencyStatus status) {
    pv::sdk::CloudSdkSettings settings;
    // Short, so that tests needing a ready SDK wait about 20 ms for it.
    settings.dependencyCheckMs = 20;
    settings.dependencyStatus = status;
    return settings;
  }
  static pv::sdk::RemoteConfigService::Options Options(const fs::path& dataDir, const fs::path& server) {
    pv::sdk::RemoteConfigService::Options options;
    // Kept under the data directory, so a second CloudRun on the same folder starts with the
    // values of the first.
    options.activatedFile = dataDir / "RemoteConfig" / "activated.json";
    options.localFile = server;
    return options;
  }
  // Frames, with short sleeps so that the worker threads get on (writes are flushed to disk,
  // which takes a while on a busy machine), for at most five seconds.
  void Wait(const std::function<bool()>& done, std::chrono::milliseconds atMost = std::chrono::seconds(5)) {
    auto end = std::chrono::steady_clock::now() + atMost;
    while (!done() && std::chrono::steady_clock::now() < end) {
      engine.Frames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  pv::testing::TestEngine engine;
  pv::sdk::CloudSdk sdk;
  CloudService cloud;
  pv::sdk::RemoteConfigService service;
  CloudRemoteConfig provider;
};

class CloudRemoteConfigTest : public ::testing::Test {
 protected:
  // Replaces the whole file; the temporary stream closes at the end of the statement, so a fetch
  // that follows sees the full text.
  void Serve(std::string_view values) { std::ofstream(server) << values; }

  pv::testing::TempDir dir;
  // Only a path: until Serve is called there is no file, and a fetch fails.
  fs::path server = dir.path() / "server.json";
};

TEST_F(CloudRemoteConfigTest, ValuesActivatedInOneRunAreInEffectAtTheNextStart) {
  // The placements are JSON inside a JSON string, hence the escaped quotes.
  Serve(R"({"ad_inter_timeout": 15, "ad_rewarded_placements": "{\"value\":[\"revive\"]}"})");
  {
    CloudRun first(dir.path(), pv::sdk::DependencyStatus::Available, server);
    GameRemoteConfig config;
    config.Construct(first.provider);
    EXPECT_EQ(config.interTimeoutAfterInter, 60) << "nothing activated yet";
    first.Wait([&] { return config.remoteSetupData().fromServer; });
    ASSERT_TRUE(config.remoteSetupData().fromServer);
    EXPECT_EQ(config.interTimeoutAfterInter, 15);
  }
  // Three values tell the sources apart: 60 is the default, 15 was activated by the first run and
  // 99 would mean that a new fetch got through.
  Serve(R"({"ad_inter_timeout": 99})");
  // The cloud SDK is never ready in the second run, so no fetch can come in.
  CloudRun second(dir.path(), pv::sdk::DependencyStatus::Missing, server);
  GameRemoteConfig config;
  config.Construct(second.provider);
  EXPECT_EQ(config.interTimeoutAfterInter, 15);
  EXPECT_TRUE(config.RewardedPlacements().HasPlacement("revive"));
  // Stored values take effect but don't count as coming from the server in this run.
  EXPECT_FALSE(config.remoteSetupData().fromServer);
}

TEST_F(CloudRemoteConfigTest, AFetchWaitsForTheCloudSdk) {
  Serve(R"({"ad_inter_timeout": 15})");
  pv::LogCapture log;
  CloudRun run(dir.path(), pv::sdk::DependencyStatus::Missing, server);
  pv::Task<bool> fetch = run.provider.FetchFromServerAsync();
  // The condition never holds, so this runs for the full 300 ms, well past the 20 ms dependency
  // check.
  run.Wait([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_FALSE(fetch.IsCompleted()) << "an unavailable SDK keeps the fetch pending";
  EXPECT_FALSE(run.provider.HasKey("ad_inter_timeout"));
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "CloudRemoteConfig"), 0);
}

TEST_F(CloudRemoteConfigTest, AFetchAfterReadinessStartsAtOnceAndAFailedOneYieldsFalse) {
  CloudRun run(dir.path(), pv::sdk::DependencyStatus::Available, server);
  // Readiness comes first, so the fetches below don't have to wait for the SDK.
  run.Wait([&] { return run.cloud.IsCloudInitialized(); });
  ASSERT_TRUE(run.cloud.IsCloudInitialized());
  pv::LogCapture log;
  pv::Task<bool> missing = run.provider.FetchFromServerAsync();  // no server file yet
  run.Wait([&] { return missing.IsCompleted(); });
  ASSERT_TRUE(missing.IsCompleted());
  // A failed fetch still completes normally, with false as its result and a warning in the log, so
  // the caller has no exception to handle.
  EXPECT_FALSE(missing.Result());
  EXPECT_EQ(log.Count(pv::LogLevel::Warning, "CloudRemoteConfig: the fetch failed"), 1);

  Serve(R"({"ad_inter_enabled": false})");
  // The earlier failure leaves the provider usable, and the same call now succeeds.
  pv::Task<bool> fetched = run.provider.FetchFromServerAsync();
  run.Wait([&] { return fetched.IsCompleted(); });
  ASSERT_TRUE(fetched.IsCompleted());
  EXPECT_TRUE(fetched.Result());
  EXPECT_EQ(run.provider.GetValue("ad_inter_enabled", RemoteValueType::Bool), RemoteValue(false));
  // A stored bool asked for as an int gives no value; it isn't converted to 0.
  EXPECT_EQ(run.provider.GetValue("ad_inter_enabled", RemoteValueType::Int32), std::nullopt);
}

// The installer's GameRemoteConfig is a copy of the real asset, and its defaults let every
// placement of the game show.
TEST(RemoteConfigInstaller, BindsAnInjectedCopyOfTheAssetWhoseDefaultsShowTheGamesPlacements) {
  pv::testing::TestEngine engine;
  // Together with the missing dependency below, this keeps server values out, so the checks see
  // the asset's own defaults.
  engine->device().SetReachability(pv::NetworkReachability::NotReachable);
  auto& content = engine->AddSubsystem(std::make_unique<pv::assets::Content>(engine.engine(), pv::testing::ContentFolder()));
  engine->AddSubsystem<pv::di::ContentSource>(std::make_unique<pv::assets::ContainerContent>(content));
  pv::sdk::CloudSdkSettings cloudSettings;
  cloudSettings.dependencyStatus = pv::sdk::DependencyStatus::Missing;
  pv::di::DiContainer scope("project");
  // Only the remote config installer runs here, so the cloud services it relies on are bound by
  // hand.
  scope.Bind<pv::sdk::CloudSdkSettings>().FromInstance(cloudSettings);
  scope.Bind<pv::sdk::CloudSdk>().AsSingle();
  scope.Bind<CloudService>().AsSingle();
  RemoteConfigInstaller installer;
  pv::di::Installer* installers[] = {&installer};
  scope.Build(installers);

  auto& config = scope.Resolve<GameRemoteConfig>();
  // Loads the asset itself to compare with the bound object: a different address and an unfinished
  // update show that injection filled the copy and left the asset alone.
  auto asset = content.LoadSettingsResource<GameRemoteConfig>(RemoteConfigInstaller::kResourcePath);
  EXPECT_NE(&config, asset.get());
  EXPECT_TRUE(config.remoteSetupData().isUpdateFinished) << "injected, so filled once";
  EXPECT_FALSE(asset->remoteSetupData().isUpdateFinished);
  for (const char* placement : {"revive", "victory_x3", "victory_screen", "restart_screen"}) {
    // Showing a placement takes both the format's switch and an entry in its list, so the two are
    // checked together.
    EXPECT_TRUE(config.rewardedEnabled && config.RewardedPlacements().HasPlacement(placement)) << placement;
  }
  for (const char* placement : {"fail_screen", "win_screen"}) {
    EXPECT_TRUE(config.interEnabled && config.InterPlacements().HasPlacement(placement)) << placement;
  }
  EXPECT_TRUE(config.BannerPlacements().value.empty());
  // Two resolves give the same address, so users of the interface share one provider.
  EXPECT_EQ(&scope.Resolve<IRemoteConfigProvider>(), &scope.Resolve<IRemoteConfigProvider>());
  scope.End();
}

}  // namespace
}  // namespace palvex
