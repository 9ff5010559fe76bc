/*
 * Builds the install and advertising events and passes them to the analytics service. The install
 * sequence waits, then sends whichever of its two events has no saved flag. Each send starts its
 * own polling coroutine that sets the flag after delivery, so the second event does not wait for
 * the first to be delivered. The coroutines hold a weak reference to alive_ and test it after a
 * suspension, before they touch members again. Advertising events are built and sent within one
 * plain call.
 */
#include "services/analytics/game_analytics.h"

#include <cstdio>

#include "platform/tasks/waits.h"
#include "services/analytics/date_time_extensions.h"
#include "services/analytics/events.h"
#include "services/analytics/install_refferer_bridge.h"

namespace palvex {

namespace {

// How often a pending install event asks whether the collector has it.
constexpr int kDeliveryPollMs = 250;

// A UUID-shaped id that is the same for the same text, in every run: two 64-bit FNV-1a hashes.
std::string StableId(const std::string& text) {
  // The seed changes the starting value, so two passes over the same text give the two halves of
  // the id.
  auto hash = [&text](std::uint64_t seed) {
    std::uint64_t h = 14695981039346656037ull ^ seed;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
  };
  std::uint64_t high = hash(0), low = hash(0x9e3779b97f4a7c15ull);
  // Room for 8 + 4 + 4 + 4 + 12 hex digits, four hyphens and the ending zero. The first three
  // groups use up the 64 bits of high, the last two those of low (16 + 48).
  char id[37];
  std::snprintf(id, sizeof id, "%08x-%04x-%04x-%04x-%012llx", unsigned(high >> 32), unsigned(high >> 16) & 0xffff,
                unsigned(high) & 0xffff, unsigned(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffull));
  return id;
}

}  // namespace

GameAnalytics::GameAnalytics(IAnalyticsService& analyticsService, IEventDelivery& delivery,
                             DataContainer& dataContainer, pv::sdk::Attribution& attribution)
    : analyticsService_(analyticsService), delivery_(delivery), dataContainer_(dataContainer), attribution_(attribution) {}

void GameAnalytics::Init() { analyticsService_.Init(); }

void GameAnalytics::TrackInstall() { RunInstallSequence(); }

pv::Task<void> GameAnalytics::RunInstallSequence() {
  // Kept in the coroutine's own frame, so it can still be tested if this object is destroyed
  // during a wait.
  std::weak_ptr<bool> alive = alive_;
  co_await pv::Delay(delayMs_);
  if (alive.expired()) co_return;
  if (!dataContainer_.GetData<AnalyticsData>().IsInstallTracked()) {
    SendInstallEvent(Events::Install, {{Parameters::KestrinDeviceId, attribution_.GetDeviceId()}},
                     &AnalyticsData::SetInstallTracked);
  }
  // Tested before the bridge is asked, so no request starts when the second event is already
  // marked.
  if (dataContainer_.GetData<AnalyticsData>().IsInstallAsoTracked()) co_return;
  std::string details = co_await InstallReffererBridge::GetAttributionDetails();
  if (alive.expired()) co_return;
  SendInstallEvent(Events::InstallAso,
                   {{Parameters::KestrinDeviceId, attribution_.GetDeviceId()}, {Parameters::StoreAdJson, details}},
                   &AnalyticsData::SetInstallAsoTracked);
}

void GameAnalytics::SendInstallEvent(const char* eventName, AnalyticsParameters parameters,
                                     void (AnalyticsData::*markSent)()) {
  for (auto& entry : InstallParameters()) parameters.Add(entry.first, entry.second);
  const AnalyticsData& data = dataContainer_.GetData<AnalyticsData>();
  // The id is set before Track hands the event on. Its text begins with the event name, so the two
  // install events of one installation hash different texts.
  delivery_.SetInsertId(eventName, StableId(std::string(eventName) + "|" + attribution_.GetDeviceId() + "|" +
                                            std::to_string(data.InstallTime())));
  analyticsService_.Track(eventName, MakeParameters(std::move(parameters)));
  MarkWhenDelivered(eventName, markSent);
}

// Takes the name by value because the coroutine can outlive the call that started it. Delivery is
// tested before the first wait, and there is no time limit: polling ends with delivery or with
// this object.
pv::Task<void> GameAnalytics::MarkWhenDelivered(std::string eventName, void (AnalyticsData::*markSent)()) {
  std::weak_ptr<bool> alive = alive_;
  while (!delivery_.WasDelivered(eventName)) {
    co_await pv::Delay(kDeliveryPollMs);
    if (alive.expired()) co_return;
  }
  (dataContainer_.GetData<AnalyticsData>().*markSent)();
}

// Both install events carry this same empty level context. The service replaces the timestamp at
// dispatch.
AnalyticsParameters GameAnalytics::InstallParameters() {
  return {{"level_number", std::string()},
          {"coins", std::int32_t(0)},
          {"level_id", std::string()},
          {Parameters::EventTimestamp, analytics::DateTimeExtensions::NowUnixWithMillis()}};
}

void GameAnalytics::TrackAdAnalytics(const std::string& eventName, const std::string& placement,
                                     const AnalyticsParameters* additionalParameters) {
  // Must run before the loop below, because the callback may replace commonParameters_.
  if (updateCommonParametersRequest_) updateCommonParametersRequest_();
  auto parameters = MakeParameters({{Parameters::Placement, placement}});
  for (const auto& [key, value] : commonParameters_) parameters->Add(key, value);
  if (additionalParameters) {
    for (const auto& [key, value] : *additionalParameters) parameters->Add(key, value);
  }
  analyticsService_.Track(eventName, parameters);
}

}  // namespace palvex
