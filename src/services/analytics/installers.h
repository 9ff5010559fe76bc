// The analytics installers, for the project scope (after the save system, whose DataContainer
// AnalyticsInstaller registers the AnalyticsData record with):
//   IntegrationInstaller  the cloud SDK and CloudService (single, non-lazy: it starts the SDK when
//                         the scope initialises); the install-referrer bridge object and its
//                         native side.
//   AnalyticsInstaller    the SDK stand-ins and their settings, CommonParametersProvider,
//                         AnalyticsService as IAnalyticsService, the five backends as
//                         IAnalyticsNetwork (the list's order is the dispatch order), GameAnalytics.
//                         Needs IntegrationInstaller (the primary backend uses CloudService).
//   GeolocationInstaller  GeolocationManager and its settings.
// The SDK settings are the settings assets "settings/Sdk/<Type>.json", read through the content.
// Depends on every file of this folder and platform/di.
#pragma once

#include "platform/di/installer.h"

namespace palvex {

class IntegrationInstaller : public pv::di::Installer {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

class AnalyticsInstaller : public pv::di::Installer {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

class GeolocationInstaller : public pv::di::Installer {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

}  // namespace palvex
