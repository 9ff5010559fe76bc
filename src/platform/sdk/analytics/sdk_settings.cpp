/*
 * Registers four settings classes, each under a hand-written string equal to its class name
 * without the namespace.
 */
#include "platform/sdk/analytics/sdk_settings.h"

#include "platform/assets/registry.h"

PV_REGISTER_SETTINGS(pv::sdk::ProductAnalyticsSettings, "ProductAnalyticsSettings");
PV_REGISTER_SETTINGS(pv::sdk::AppMetricsSettings, "AppMetricsSettings");
PV_REGISTER_SETTINGS(pv::sdk::AttributionSettings, "AttributionSettings");
PV_REGISTER_SETTINGS(pv::sdk::SocialSdkSettings, "SocialSdkSettings");
