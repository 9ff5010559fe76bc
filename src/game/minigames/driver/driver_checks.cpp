// Content checks of the driver game, run by the validator: a settings asset lists at least one
// layout, and each layout of a mini-game template's settings names markers the template has (a
// missing one would stop the level's start).
#include <set>
#include <string>

#include "game/minigames/driver/driver_installers.h"
#include "game/minigames/driver/zones.h"
#include "platform/assets/template.h"
#include "platform/assets/validator.h"
#include "platform/engine/scene_object.h"

namespace {

using palvex::driver::AvailableZone;
using palvex::driver::DriverLevel;
using palvex::driver::DriverMiniGameInstaller;
using palvex::driver::DriverMiniGameSettings;

PV_REGISTER_SETTINGS_CHECK(DriverMiniGameSettings, [](const DriverMiniGameSettings& settings, pv::assets::CheckContext& context) {
  if (settings.levels.empty()) context.Report(settings.assetPath(), "/fields/levels", "expected at least one layout");
});

PV_REGISTER_TEMPLATE_CHECK(pv::assets::CheckDepth::Quick, [](const pv::assets::Template& source, pv::SceneObject& root,
                                                             pv::assets::CheckContext& context) {
  auto* installer = root.GetComponent<DriverMiniGameInstaller>();
  if (!installer || !installer->settingsInstaller || !installer->settingsInstaller->settings) return;
  const DriverMiniGameSettings& settings = *installer->settingsInstaller->settings;
  std::set<int> ids;
  for (AvailableZone* zone : root.GetComponentsInChildren<AvailableZone>(true)) ids.insert(zone->Id());
  for (size_t i = 0; i < settings.levels.size(); ++i) {
    const DriverLevel& layout = settings.levels[i];
    for (auto [field, id] : {std::pair{"loaderId", layout.loaderId}, {"loadingZoneId", layout.loadingZoneId},
                             {"unloadingZoneId", layout.unloadingZoneId}}) {
      if (ids.count(id)) continue;
      context.Report(settings.assetPath(), "/fields/levels/" + std::to_string(i) + "/" + field,
                     "no AvailableZone of '" + source.assetPath() + "' has the id " + std::to_string(id));
    }
  }
});

}  // namespace
