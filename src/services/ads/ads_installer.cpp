/*
 * Registers the ads classes with the container, from the SDK's settings up to the service that
 * uses them. The keys and the settings file are read while the bindings are installed, so the
 * content subsystem must already be there.
 */
#include "services/ads/ads_installer.h"

#include <functional>

#include "platform/assets/content.h"
#include "platform/engine/engine.h"
#include "services/ads/ads_available_service.h"
#include "services/ads/ads_service.h"
#include "services/ads/mediation_ads_adapter.h"

namespace palvex {

void AdsInstaller::InstallBindings(pv::di::DiContainer& container) {
  pv::Engine& engine = pv::Engine::Current();
  auto& content = engine.GetSubsystem<pv::assets::Content>();
  const pv::assets::Project& project = content.project();
  // A given key wins even when it is empty; the project constant is read only when none was given.
  std::string iosAppKey = iosAppKey_ ? *iosAppKey_ : project.Constant("ads.iosAppKey");
  std::string androidAppKey = androidAppKey_ ? *androidAppKey_ : project.Constant("ads.androidAppKey");
  container.Bind<pv::sdk::AdMediationSettings>().FromInstance(content.LoadSettings<pv::sdk::AdMediationSettings>(kSettingsFile));
  container.Bind<pv::sdk::AdMediation>().AsSingle().WithArguments(std::ref(engine));
  // Both keys are strings, so the compiler would not notice them swapped: iOS first, as in the
  // adapter's constructor.
  container.Bind<MediationAdsAdapter>().To<IAdsAdapter>().AsSingle().WithArguments(std::move(iosAppKey), std::move(androidAppKey));
  container.Bind<AdsAvailableService>().AsSingle();
  container.Bind<AdsService>().ToInterfacesAndSelf().AsSingle().NonLazy();
}

}  // namespace palvex
