/*
 * Binds the rate-us pieces, then registers the saved record that RateUsModel looks up through
 * GetData.
 */
#include "common_modules/rate_us/rate_us_installer.h"

#include "common_modules/rate_us/rate_us.h"
#include "common_modules/rate_us/rate_us_data.h"
#include "common_modules/rate_us/rate_us_service.h"
#include "platform/assets/registry.h"
#include "platform/di/binder.h"

namespace palvex {

void RateUsInstaller::InstallBindings(pv::di::DiContainer& container) {
  container.Bind<RateUsModel>().AsSingle();
  container.Bind<RateUsService>().AsSingle();
  container.Bind<RateUsPopupView>().FromComponentInHierarchy().AsSingle();
  container.Bind<RateUsPopupModel>().AsSingle();
  container.Bind<RateUsPopupController>().ToInterfacesAndSelf().AsSingle();
  container.Bind<AndroidRateUs>().To<IRateUs>().AsSingle();
  // The container is resolved during installation, not later, so a DataContainer must already be
  // bound when this installer runs.
  container.Resolve<DataContainer>().RegisterSaveable(RateUsData{});
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::RateUsInstaller, "RateUsInstaller");
