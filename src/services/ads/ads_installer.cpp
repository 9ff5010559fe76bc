#include "services/ads/ads_installer.h"

#include <functional>

#include "platform/engine/engine.h"
#include "services/ads/ads_available_service.h"
#include "services/ads/ads_service.h"
#include "services/ads/mediation_ads_adapter.h"

namespace palvex {

void AdsInstaller::InstallBindings(pv::di::DiContainer& container) {
  container.Bind<pv::sdk::AdMediation>().AsSingle().WithArguments(std::ref(pv::Engine::Current()));
  container.Bind<MediationAdsAdapter>().To<IAdsAdapter>().AsSingle().WithArguments(iosAppKey_, androidAppKey_);
  container.Bind<AdsAvailableService>().AsSingle();
  container.Bind<AdsService>().ToInterfacesAndSelf().AsSingle().NonLazy();
}

}  // namespace palvex
