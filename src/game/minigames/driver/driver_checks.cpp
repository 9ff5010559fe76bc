// Content checks of the driver game, run by the validator: a settings asset lists at least one
// layout; a mini-game template has one of each part its scope binds, a loader with its navigator
// pivot, fork and cargo slot, and each layout of its settings names markers it has (a missing one
// would stop the level's start).
#include <set>
#include <string>

#include "game/levels/steps_counter.h"
#include "game/minigames/driver/camera_controller.h"
#include "game/minigames/driver/driver_installers.h"
// Complete types for the injection of the components checked here.
#include "game/minigames/driver/driver_mini_game_controller.h"
#include "game/minigames/driver/loader_controller.h"
#include "game/minigames/driver/driver_mini_game.h"
#include "game/minigames/driver/loader_navigator.h"
#include "game/minigames/driver/loader_view.h"
#include "game/minigames/driver/panel_button.h"
#include "game/minigames/driver/panel_joystick.h"
#include "game/minigames/driver/zones.h"
#include "platform/assets/template.h"
#include "platform/assets/validator.h"
#include "platform/engine/scene_object.h"

namespace {

using namespace palvex::driver;

// One of each component the installer binds from the hierarchy, by its content name.
template <typename T>
void CheckSingle(pv::SceneObject& root, const char* name, const std::string& file, pv::assets::CheckContext& context) {
  size_t count = root.GetComponentsInChildren<T>(true).size();
  if (count != 1) context.Report(file, "/root", "expected one " + std::string(name) + " in the mini-game, found " + std::to_string(count));
}

PV_REGISTER_SETTINGS_CHECK(DriverMiniGameSettings, [](const DriverMiniGameSettings& settings, pv::assets::CheckContext& context) {
  if (settings.levels.empty()) context.Report(settings.assetPath(), "/fields/levels", "expected at least one layout");
});

PV_REGISTER_TEMPLATE_CHECK(pv::assets::CheckDepth::Quick, [](const pv::assets::Template& source, pv::SceneObject& root,
                                                             pv::assets::CheckContext& context) {
  auto* installer = root.GetComponent<DriverMiniGameInstaller>();
  if (!installer) return;
  const std::string& file = source.assetPath();
  CheckSingle<DriverMiniGame>(root, "DriverMiniGame", file, context);
  CheckSingle<palvex::StepsCounter>(root, "StepsCounter", file, context);
  CheckSingle<CameraController>(root, "CameraController", file, context);
  CheckSingle<LoadingZone>(root, "LoadingZone", file, context);
  CheckSingle<UnloadingZone>(root, "UnloadingZone", file, context);
  CheckSingle<LoaderNavigator>(root, "LoaderNavigator", file, context);
  CheckSingle<PanelJoystick>(root, "PanelJoystick", file, context);
  CheckSingle<PanelButton>(root, "DriverPanelButton", file, context);
  CheckSingle<LoaderView>(root, "LoaderView", file, context);
  for (LoaderView* view : root.GetComponentsInChildren<LoaderView>(true)) {
    for (const std::string& part : view->MissingParts()) {
      context.Report(file, pv::assets::CheckContext::PathOf(root, *view) + "/fields/" + part, "expected the loader's " + part);
    }
  }
  if (!installer->settingsInstaller || !installer->settingsInstaller->settings) return;
  const DriverMiniGameSettings& settings = *installer->settingsInstaller->settings;
  std::set<int> ids;
  for (AvailableZone* zone : root.GetComponentsInChildren<AvailableZone>(true)) ids.insert(zone->Id());
  for (size_t i = 0; i < settings.levels.size(); ++i) {
    const DriverLevel& layout = settings.levels[i];
    for (auto [field, id] : {std::pair{"loaderId", layout.loaderId}, {"loadingZoneId", layout.loadingZoneId},
                             {"unloadingZoneId", layout.unloadingZoneId}}) {
      if (ids.count(id)) continue;
      context.Report(settings.assetPath(), "/fields/levels/" + std::to_string(i) + "/" + field,
                     "no AvailableZone of '" + file + "' has the id " + std::to_string(id));
    }
  }
});

}  // namespace
