/*
 * Registers the ad settings type with the asset registry under its name.
 */
#include "platform/sdk/ad_mediation/ad_mediation_settings.h"

#include "platform/assets/registry.h"

PV_REGISTER_SETTINGS(pv::sdk::AdMediationSettings, "AdMediationSettings");
