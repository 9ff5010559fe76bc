/*
 * Registers the shared test types under the type names that content files use for them.
 */
#include "test_types.h"

namespace pv::assets::testing {

PV_REGISTER_COMPONENT(Wheel, "Wheel");
PV_REGISTER_COMPONENT(Probe, "Probe");
PV_REGISTER_SETTINGS(Reward, "Reward");
PV_REGISTER_SETTINGS(LevelList, "LevelList");
PV_REGISTER_SETTINGS(OtherSettings, "OtherSettings");

}  // namespace pv::assets::testing
