/*
 * Registers the settings type with the asset registry under its name.
 */
#include "platform/sdk/remote_config/remote_config_settings.h"

#include "platform/assets/registry.h"

PV_REGISTER_SETTINGS(pv::sdk::RemoteConfigSettings, "RemoteConfigSettings");
