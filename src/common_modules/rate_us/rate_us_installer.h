// RateUsInstaller: the rate-us module in a scene's scope, placed on a scene object of a scene that
// holds a RateUsPopupView (inactive until shown). Binds, all single: RateUsModel, RateUsService,
// the RateUsPopupView of the hierarchy, RateUsPopupModel, RateUsPopupController (to its
// interfaces and itself) and IRateUs as AndroidRateUs; then registers a new RateUsData with the
// DataContainer, which loads or creates "RateUsData.sav" at once.
// The scope also needs RateUsConfig (RateSettingsInstaller), a DataContainer and the host's
// IRateConditionalProvider. Depends on platform/di and the module's pieces.
#pragma once

#include "platform/di/installer.h"

namespace palvex {

class RateUsInstaller : public pv::di::InstallerComponent {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

}  // namespace palvex
