/*
 * Registers the movement settings with a check that reports each bad value under its field path
 * and carries on, so one pass can yield several reports.
 */
#include "common_modules/input_movement/movement_settings.h"

#include "platform/assets/registry.h"
#include "platform/assets/validator.h"

namespace palvex {
namespace {

void CheckMovementSettings(const MovementSettings& settings, pv::assets::CheckContext& context) {
  // The negated comparison also catches a value that is not a number.
  if (!(settings.MaxSpeed() > 0)) {
    context.Report(settings.assetPath(), "/fields/MaxSpeed", "the top speed must be above 0");
  }
  const std::vector<pv::Vec2>& keys = settings.SpeedDamping().keys;
  for (size_t i = 1; i < keys.size(); ++i) {
    // Equal x is reported too: for 0, 0.5, 0.5 the report names index 2.
    if (keys[i].x <= keys[i - 1].x) {
      context.Report(settings.assetPath(), "/fields/SpeedDamping/keys/" + std::to_string(i),
                     "keys must go by ascending x");
    }
  }
}

}  // namespace
}  // namespace palvex

PV_REGISTER_SETTINGS(palvex::MovementSettings, "MovementSettings");
PV_REGISTER_SETTINGS_CHECK(palvex::MovementSettings, palvex::CheckMovementSettings);
