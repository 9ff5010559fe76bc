/*
 * Fills the mini-game's container in a fixed order: settings, signal bus, signal declarations,
 * then the panel controls and the forklift. The settings installer is a separate object that binds
 * into the same container. A missing settings installer or control stops the installation with an
 * exception naming the field.
 */
#include "game/minigames/loading_forklift/loading_forklift_installers.h"

#include <stdexcept>
#include <string>

#include "game/minigames/loading_forklift/forklift_control_signals.h"
#include "game/minigames/loading_forklift/loading_forklift.h"
#include "game/minigames/loading_forklift/loading_forklift_signals.h"
#include "game/minigames/loading_forklift/panel_button.h"
#include "game/minigames/loading_forklift/steering_wheel.h"
#include "platform/assets/registry.h"
#include "platform/di/binder.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/scene_object.h"

namespace palvex {

PV_REGISTER_SETTINGS(LoadingForkliftSettings, "LoadingForkliftSettings");
PV_REGISTER_SETTINGS(SteeringWheelSettings, "SteeringWheelSettings");
PV_REGISTER_SETTINGS(LoadingForkliftMiniGameSettingsInstaller, "LoadingForkliftMiniGameSettingsInstaller");
PV_REGISTER_COMPONENT(LoadingForkliftMiniGameInstaller, "LoadingForkliftMiniGameInstaller");

namespace {

// The component T on the object of an installer's field; a missing one is an error naming both.
template <typename T>
T& ComponentOf(const pv::Handle<pv::SceneObject>& object, const char* field, const char* type) {
  // An unset field and an object without the component both end as null here, so they share one
  // error.
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component) {
    throw std::runtime_error(std::string("LoadingForkliftMiniGameInstaller::InstallBindings(): the object of the field '") +
                             field + "' has no " + type);
  }
  return *component;
}

}  // namespace

// Passes itself and the field name along with each settings reference.
void LoadingForkliftMiniGameSettingsInstaller::InstallBindings(pv::di::DiContainer& container) {
  pv::di::BindSettings(container, steeringWheelSettings, *this, "steeringWheelSettings");
  pv::di::BindSettings(container, loadingForkliftSettings, *this, "loadingForkliftSettings");
}

void LoadingForkliftMiniGameInstaller::InstallBindings(pv::di::DiContainer& container) {
  // Tested before the call through the handle below, and before anything has been bound.
  if (!settingsInstaller) {
    throw std::runtime_error("LoadingForkliftMiniGameInstaller::InstallBindings(): the field 'settingsInstaller' is not set");
  }
  settingsInstaller->InstallBindings(container);

  pv::di::SignalBusInstaller().InstallBindings(container);
  // Resolving works only after the line above has bound the bus to this container.
  auto& signalBus = container.Resolve<pv::di::SignalBus>();
  signalBus.Declare<HorizontalInputSignal>();
  signalBus.Declare<VerticalInputSignal>();
  signalBus.Declare<CollectButtonSignal>();
  signalBus.Declare<SetControlsEnabledSignal>();
  signalBus.Declare<ForkInZoneSignal>();
  signalBus.Declare<GameCompleteSignal>();

  // The button and the wheel come from editor-set fields, so ComponentOf can throw while bindings
  // are being installed. The forklift has no such field and is looked up in the hierarchy instead.
  container.Bind<PanelButton>().FromInstance(ComponentOf<PanelButton>(button, "button", "PanelButton")).AsSingle();
  container.Bind<SteeringWheel>().FromInstance(ComponentOf<SteeringWheel>(steeringWheel, "steeringWheel", "SteeringWheel")).AsSingle();
  container.Bind<LoadingForklift>().FromComponentInHierarchy().AsSingle();
}

}  // namespace palvex
