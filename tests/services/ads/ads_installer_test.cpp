/*
 * Builds a container scope from AdsInstaller and checks what that sets up. The engine's content
 * supplies the asset settings, and the remote configuration, analytics and broadcaster are bound
 * by hand as ready instances. Building the scope must start the ad network before the test asks
 * for any service; resolving afterwards shows which adapter and which settings object were bound.
 */
#include "common/content_folder.h"
#include "services/ads/ads_installer.h"

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/assets/container_content.h"
#include "platform/assets/content.h"
#include "platform/di/container.h"
#include "services/ads/ads_available_service.h"
#include "services/ads/ads_fixture.h"
#include "services/ads/mediation_ads_adapter.h"

namespace palvex {
namespace {

TEST(AdsInstaller, BindsTheServiceNonLazyOverTheAdapterAndTheNetworkSettingsOfTheAssets) {
  pv::testing::TestEngine engine;
  auto& content = engine->AddSubsystem(std::make_unique<pv::assets::Content>(engine.engine(), pv::testing::ContentFolder()));
  engine->AddSubsystem<pv::di::ContentSource>(std::make_unique<pv::assets::ContainerContent>(content));
  testing::FakeRemoteConfigProvider provider;
  GameRemoteConfig config;
  config.requeryAttemptsCount = 0;
  config.Construct(provider);
  testing::RecordingAnalytics analytics;
  DataContainer data{engine.dataDir()};
  pv::sdk::Attribution attribution{engine->prefs(), engine.dataDir() / "attribution.jsonl"};
  GameAnalytics gameAnalytics{analytics, analytics, data, attribution};
  auto& broadcaster = engine->CreateObject("MonoEventsBroadcaster").AddComponent<MonoEventsBroadcaster>();

  pv::di::DiContainer scope("project");
  scope.Bind<GameRemoteConfig>().FromInstance(config);
  scope.Bind<GameAnalytics>().FromInstance(gameAnalytics);
  scope.Bind<MonoEventsBroadcaster>().FromInstance(broadcaster);
  AdsInstaller installer;
  pv::di::Installer* installers[] = {&installer};
  scope.Build(installers);

  auto& network = scope.Resolve<pv::sdk::AdMediation>();
  EXPECT_TRUE(network.initialized()) << "the service initialised the network when the scope was built";
  EXPECT_NE(dynamic_cast<MediationAdsAdapter*>(&scope.Resolve<IAdsAdapter>()), nullptr);
  // Two resolves give one address: the binding is shared, not made anew each time.
  EXPECT_EQ(&scope.Resolve<AdsAvailableService>(), &scope.Resolve<AdsAvailableService>());
  auto settings = content.LoadSettings<pv::sdk::AdMediationSettings>(AdsInstaller::kSettingsFile);
  // Compares addresses, so it proves the container hands out the very object the content loads,
  // not an equal copy.
  EXPECT_EQ(&scope.Resolve<pv::sdk::AdMediationSettings>(), settings.get());
  // Ended while the engine and the bound instances are still alive.
  scope.End();
}

}  // namespace
}  // namespace palvex
