/*
 * Two producers share the dispatch here: a coroutine that reports the installation in two steps,
 * and a direct path for advertising events. Saved flags decide which install steps still run, so a
 * launch can send both events, one or none. Advertising events merge three sources into a fresh
 * map, in a fixed order.
 */
#include "services/analytics/game_analytics.h"

#include "platform/tasks/waits.h"
#include "services/analytics/analytics_data.h"
#include "services/analytics/date_time_extensions.h"
#include "services/analytics/events.h"
#include "services/analytics/install_refferer_bridge.h"

namespace palvex {

GameAnalytics::GameAnalytics(IAnalyticsService& analyticsService, DataContainer& dataContainer,
                             pv::sdk::Attribution& attribution)
    : analyticsService_(analyticsService), dataContainer_(dataContainer), attribution_(attribution) {}

void GameAnalytics::Init() { analyticsService_.Init(); }

void GameAnalytics::TrackInstall() { RunInstallSequence(); }

pv::Task<void> GameAnalytics::RunInstallSequence() {
  std::weak_ptr<bool> alive = alive_;
  co_await pv::Delay(delayMs_);
  // The object may be destroyed during a wait, so the coroutine keeps its own weak pointer and
  // tests it after each wait before touching a member.
  if (alive.expired()) co_return;
  auto& data = dataContainer_.GetData<AnalyticsData>();
  if (!data.IsInstallTracked()) {
    // Capturing by reference is fine because TrackInstall runs the action before it returns.
    data.TrackInstall([&] {
      AnalyticsParameters parameters{{Parameters::KestrinDeviceId, attribution_.GetDeviceId()}};
      for (auto& entry : InstallParameters()) parameters.Add(entry.first, entry.second);
      analyticsService_.Track(Events::Install, MakeParameters(std::move(parameters)));
    });
  }
  // The flags are independent: with install sent and this one unset, a later launch skips the
  // first event and sends only the second.
  if (data.IsInstallAsoTracked()) co_return;
  // The text is awaited before TrackInstallAso, whose action is a plain function and cannot wait.
  std::string details = co_await InstallReffererBridge::GetAttributionDetails();
  if (alive.expired()) co_return;
  data.TrackInstallAso([&] {
    AnalyticsParameters parameters{{Parameters::KestrinDeviceId, attribution_.GetDeviceId()},
                                   {Parameters::StoreAdJson, details}};
    for (auto& entry : InstallParameters()) parameters.Add(entry.first, entry.second);
    analyticsService_.Track(Events::InstallAso, MakeParameters(std::move(parameters)));
  });
}

// The dispatch overwrites this timestamp with its own. Key names must stay distinct from those the
// callers put in first, because they merge with Add.
AnalyticsParameters GameAnalytics::InstallParameters() {
  return {{"level_number", std::string()},
          {"coins", std::int32_t(0)},
          {"level_id", std::string()},
          {Parameters::EventTimestamp, analytics::DateTimeExtensions::NowUnixWithMillis()}};
}

void GameAnalytics::TrackAdAnalytics(const std::string& eventName, const std::string& placement,
                                     const AnalyticsParameters* additionalParameters) {
  // The refresh must come before commonParameters_ is read, or the event would carry the previous
  // level context.
  if (updateCommonParametersRequest_) updateCommonParametersRequest_();
  auto parameters = MakeParameters({{Parameters::Placement, placement}});
  for (const auto& [key, value] : commonParameters_) parameters->Add(key, value);
  if (additionalParameters) {
    for (const auto& [key, value] : *additionalParameters) parameters->Add(key, value);
  }
  analyticsService_.Track(eventName, parameters);
}

}  // namespace palvex
