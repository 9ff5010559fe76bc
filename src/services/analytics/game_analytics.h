// GameAnalytics: the analytics producer that lives for the whole process. It starts the dispatch,
// reports the installation once per device ("bi_install", then "bi_install_aso" once the store's
// attribution text arrives) and builds the advertising events for the ads service, with the level
// context that the game scene's PalvexAnalytics supplies. An install event is marked sent only once
// the events collector has it (IEventDelivery); until then each launch sends it again, always with
// the same insert id (made from the installation's time and device id), so the collector keeps one.
// Depends on analytics.h, analytics_data.h, events.h, install_refferer_bridge.h, persistence,
// platform/sdk/analytics (the attribution SDK's device id), platform/tasks.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "persistence/data_container.h"
#include "platform/di/inject.h"
#include "platform/sdk/analytics/attribution.h"
#include "platform/tasks/task.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_data.h"

namespace palvex {

class GameAnalytics {
 public:
  using Inject = pv::di::Ctor<IAnalyticsService&, IEventDelivery&, DataContainer&, pv::sdk::Attribution&>;
  GameAnalytics(IAnalyticsService& analyticsService, IEventDelivery& delivery, DataContainer& dataContainer,
                pv::sdk::Attribution& attribution);

  // Initialises every analytics backend.
  void Init();
  // Starts the install reporting (after delayMs) and returns at once. A step that fails ends the
  // sequence with an error line; its flag stays unset, so it runs again at the next launch, as it
  // does for an event the collector has not got by the end of the run.
  void TrackInstall();
  // A level starts; nothing to report here.
  void StartLevel() {}
  // Sends one advertising event: "placement", then the level context, then `additionalParameters`
  // (may be null). A key that is already there throws std::invalid_argument and nothing is sent.
  void TrackAdAnalytics(const std::string& eventName, const std::string& placement,
                        const AnalyticsParameters* additionalParameters = nullptr);
  // Replaces the level context.
  void CommonParameters(AnalyticsParameters parameters) { commonParameters_ = std::move(parameters); }
  // The callback that refreshes the level context before each advertising event (empty: none).
  void UpdateCommonParametersRequest(std::function<void()> callback) {
    updateCommonParametersRequest_ = std::move(callback);
  }

  int delayMs() const { return delayMs_; }

 private:
  pv::Task<void> RunInstallSequence();
  AnalyticsParameters InstallParameters();
  // Sends an install event with its fixed insert id, then sets its flag once it was delivered.
  void SendInstallEvent(const char* eventName, AnalyticsParameters parameters, void (AnalyticsData::*markSent)());
  pv::Task<void> MarkWhenDelivered(std::string eventName, void (AnalyticsData::*markSent)());

  IAnalyticsService& analyticsService_;
  IEventDelivery& delivery_;
  DataContainer& dataContainer_;
  pv::sdk::Attribution& attribution_;
  int delayMs_ = 3000;
  AnalyticsParameters commonParameters_;
  std::function<void()> updateCommonParametersRequest_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace palvex
