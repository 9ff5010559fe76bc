/*
 * Registers the support settings type with the asset registry by name.
 */
#include "ui/start/support_settings.h"

#include "platform/assets/registry.h"

namespace palvex {

PV_REGISTER_SETTINGS(SupportSettings, "SupportSettings");

}  // namespace palvex
