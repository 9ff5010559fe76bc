/*
 * Checks the editor fields, then fills the container with what the forklift, the marker and the
 * mini-game have injected. The signals they exchange are declared in one list, where a new one
 * belongs too.
 */
#include "game/minigames/lifting_forklift/lifting_installers.h"

#include <stdexcept>

#include "game/minigames/lifting_forklift/lifting_forklift.h"
#include "game/minigames/lifting_forklift/lifting_signals.h"
#include "game/minigames/loading_forklift/forklift_control_signals.h"
#include "game/minigames/loading_forklift/panel_button.h"
#include "platform/assets/registry.h"
#include "platform/di/binder.h"
#include "platform/di/signal_bus.h"

namespace palvex {

void LiftingForkliftMiniGameInstaller::InstallBindings(pv::di::DiContainer& container) {
  // Both field checks come before the first binding, so a missing field leaves the container
  // untouched.
  if (!settingsInstaller) {
    throw std::runtime_error("LiftingForkliftMiniGameInstaller::InstallBindings(): the field 'settingsInstaller' is not set");
  }
  // An unset button and an object without a PanelButton both end as null here and share one error.
  PanelButton* collectButton = button ? button->GetComponent<PanelButton>() : nullptr;
  if (!collectButton) {
    throw std::runtime_error("LiftingForkliftMiniGameInstaller::InstallBindings(): the field 'button' names no object with a PanelButton");
  }
  settingsInstaller->InstallBindings(container);
  pv::di::SignalBusInstaller().InstallBindings(container);
  // The bus can be resolved only after its installer has run, and the declarations below need it.
  pv::di::SignalBus& bus = container.Resolve<pv::di::SignalBus>();
  bus.Declare<NeedShowTutorialsSignal>();
  bus.Declare<FirstTutorialEnableSignal>();
  bus.Declare<ForkInGreenZoneSignal>();
  bus.Declare<TutorialsDoneSignal>();
  bus.Declare<SetControlsEnabledSignal>();
  bus.Declare<CollectButtonSignal>();
  bus.Declare<StageCompleteSignal>();
  container.Bind<PanelButton>().FromInstance(*collectButton).AsSingle();
  container.Bind<LiftingForklift>().FromComponentInHierarchy().AsSingle();
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::LiftingForkliftMiniGameInstaller, "LiftingForkliftMiniGameInstaller");
