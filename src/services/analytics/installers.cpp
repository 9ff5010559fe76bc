/*
 * Fills the container with the analytics side of the game: SDK settings, SDK clients, the services
 * over them and the network backends. Settings are loaded from content and bound as ready
 * instances while the installer runs, whereas clients and services are only declared as singles
 * for the container to build. Two steps resolve from the container in the middle of installing, so
 * what they ask for has to be bound by then. The backends share one interface, which lets the
 * analytics service work with them as a list.
 */
#include "services/analytics/installers.h"

#include "persistence/data_container.h"
#include "platform/assets/content.h"
#include "platform/engine/engine.h"
#include "platform/sdk/install_referrer/install_referrer_native.h"
#include "services/analytics/analytics_data.h"
#include "services/analytics/analytics_networks.h"
#include "services/analytics/analytics_service.h"
#include "services/analytics/cloud_service.h"
#include "services/analytics/game_analytics.h"
#include "services/analytics/geolocation_manager.h"
#include "services/analytics/install_refferer_bridge.h"

namespace palvex {

namespace {
// The SDK settings are build configuration: settings assets under settings/Sdk/.
template <typename T>
void BindSdkSettings(pv::di::DiContainer& container, std::string_view file) {
  // The file is read at install time, not on first use, so Engine::Current() and its Content
  // subsystem must exist before an installer using this helper runs.
  container.Bind<T>().FromInstance(pv::Engine::Current().GetSubsystem<pv::assets::Content>().LoadSettings<T>(file));
}
}  // namespace

void IntegrationInstaller::InstallBindings(pv::di::DiContainer& container) {
  BindSdkSettings<pv::sdk::CloudSdkSettings>(container, "settings/Sdk/CloudSdkSettings.json");
  container.Bind<pv::sdk::CloudSdk>().AsSingle();
  // Bound under its own type as well as its interfaces, because CloudRemoteConfig takes a
  // CloudService& in its constructor.
  container.Bind<CloudService>().ToInterfacesAndSelf().AsSingle().NonLazy();

  BindSdkSettings<pv::sdk::InstallReferrerSettings>(container, "settings/Sdk/InstallReferrerSettings.json");
  // Attach runs immediately and resolves the settings bound on the line above, so these two lines
  // cannot be swapped.
  pv::sdk::InstallReferrerNative::Attach(pv::Engine::Current(), container.Resolve<pv::sdk::InstallReferrerSettings>());
  container.Bind<InstallReffererBridge>().FromNewComponentOnNewObject().AsSingle().NonLazy();
}

void AnalyticsInstaller::InstallBindings(pv::di::DiContainer& container) {
  BindSdkSettings<pv::sdk::ProductAnalyticsSettings>(container, "settings/Sdk/ProductAnalyticsSettings.json");
  BindSdkSettings<pv::sdk::AppMetricsSettings>(container, "settings/Sdk/AppMetricsSettings.json");
  BindSdkSettings<pv::sdk::AttributionSettings>(container, "settings/Sdk/AttributionSettings.json");
  BindSdkSettings<pv::sdk::SocialSdkSettings>(container, "settings/Sdk/SocialSdkSettings.json");
  container.Bind<pv::sdk::ProductAnalyticsClient>().AsSingle();
  container.Bind<pv::sdk::AppMetrics>().AsSingle();
  container.Bind<pv::sdk::Attribution>().AsSingle();
  container.Bind<pv::sdk::SocialSdk>().AsSingle();

  container.Bind<CommonParametersProvider>().AsSingle();
  // Reachable through the interface only: consumers such as PalvexAnalytics ask for
  // IAnalyticsService&, not for the concrete class.
  container.Bind<AnalyticsService>().To<IAnalyticsService>().AsSingle();
  // One binding under two interfaces; this is the sole backend here that is also offered as
  // IEventDelivery. Moving a line within this group of networks changes the dispatch order.
  container.Bind<ProductAnalyticsNetwork>().To<IAnalyticsNetwork, IEventDelivery>().AsSingle();
  container.Bind<MetricsAnalyticsNetwork>().To<IAnalyticsNetwork>().AsSingle();
  container.Bind<AttributionAnalyticsNetwork>().To<IAnalyticsNetwork>().AsSingle();
  container.Bind<SocialAnalyticsNetwork>().To<IAnalyticsNetwork>().AsSingle();
  container.Bind<PrimaryAnalyticsNetwork>().To<IAnalyticsNetwork>().AsSingle();
  container.Bind<GameAnalytics>().AsSingle();

  // Resolve runs during installation, so DataContainer must already be bound. The record handed
  // over is a default-constructed one.
  container.Resolve<DataContainer>().RegisterSaveable(AnalyticsData{});
}

void GeolocationInstaller::InstallBindings(pv::di::DiContainer& container) {
  BindSdkSettings<GeolocationSettings>(container, "settings/Sdk/GeolocationSettings.json");
  container.Bind<GeolocationManager>().AsSingle();
}

}  // namespace palvex
