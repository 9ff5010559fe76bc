/*
 * Builds the game's events and sends them through the analytics service. The Track methods that
 * report something go through TrackEvent(), which joins fresh default parameters with the event's
 * own. TrackLevelStart() stores the mini-game type and level number that later events reuse.
 * GameAnalytics pulls the same defaults through the callback set in the constructor, while
 * Initialize() and Dispose() bracket the tutorial subscription.
 */
#include "services/analytics/palvex_analytics.h"

#include "persistence/user_data.h"
#include "services/analytics/date_time_extensions.h"

namespace palvex {

PalvexAnalytics::PalvexAnalytics(IAnalyticsService& analyticsService, DataContainer& dataContainer,
                                 UserProfileController& userProfile, GameAnalytics& gameAnalytics)
    : analyticsService_(analyticsService),
      dataContainer_(dataContainer),
      userProfile_(userProfile),
      gameAnalytics_(gameAnalytics) {
  // alive_ is the only owner of its flag, so the weak pointer expires with this object, and a
  // request made later returns before it touches the captured `this`.
  gameAnalytics_.UpdateCommonParametersRequest([this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) gameAnalytics_.CommonParameters(GetDefaultParams());
  });
}

void PalvexAnalytics::Initialize() {
  tutorialConnection_ = userProfile_.TutorialCompleted.Subscribe([this](const std::string& id) { TutorialShowed(id); });
}

void PalvexAnalytics::Dispose() { userProfile_.TutorialCompleted.Unsubscribe(tutorialConnection_); }

void PalvexAnalytics::TrackLevelStart(MiniGameType type) {
  miniGameType_ = type;
  // The number is cached so that a level's events agree. If the level starts at 7 and the save
  // moves to 8 before completion is tracked, "game_complete_level" still reports 7. Both fields
  // are set before TrackEvent(), which reads them for the defaults.
  currentLevelNumber_ = dataContainer_.GetData<UserData>().Level;
  TrackEvent("game_start_level");
}

void PalvexAnalytics::TrackLevelRestart() { TrackEvent("game_restart_level"); }

void PalvexAnalytics::TrackLevelComplete() { TrackEvent("game_complete_level"); }

void PalvexAnalytics::TrackLevelRevive() {
  TrackEvent("game_revive_level");
  // Unlike TrackLevelStart(), this does not read the save again, so the revived run keeps the
  // level number and mini-game type it had.
  TrackEvent("game_start_level");
}

void PalvexAnalytics::TrackLevelFail(const std::string& stepName, const std::string& failReason) {
  TrackEvent("game_fail_level", {{"step_name", stepName}, {"fail_reason", failReason}});
}

void PalvexAnalytics::TrackStepFail(const std::string&, int) {}

void PalvexAnalytics::TrackStepComplete(const std::string&, int) {}

void PalvexAnalytics::TutorialShowed(const std::string& id) {
  TrackEvent("tutorial_complete_step", {{"tutorial_complete_step", id}});
}

void PalvexAnalytics::TrackShowAdOffer(const std::string& type) { TrackEvent("offer_show_popup", {{"popup_name", type}}); }

void PalvexAnalytics::TrackSkipAdOffer(const std::string& type) { TrackEvent("offer_skip_popup", {{"popup_name", type}}); }

void PalvexAnalytics::TrackAcceptAdOffer(const std::string& type) {
  TrackEvent("offer_accept_popup", {{"popup_name", type}});
}

void PalvexAnalytics::TrackEvent(const std::string& eventName,
                                 const std::vector<AnalyticsParameters::Entry>& additionalParameters) {
  auto parameters = MakeParameters(GetDefaultParams());
  for (const auto& [key, value] : additionalParameters) parameters->Add(key, value);
  analyticsService_.Track(eventName, parameters);
}

int PalvexAnalytics::CurrentLevelNumber() {
  // Zero stands for "no level started yet". The number read here is kept as well, so later changes
  // in the save stay unseen until the next TrackLevelStart(); a saved level of 0 is not kept and
  // is read again on the next call.
  if (currentLevelNumber_ == 0) currentLevelNumber_ = dataContainer_.GetData<UserData>().Level;
  return currentLevelNumber_;
}

AnalyticsParameters PalvexAnalytics::GetDefaultParams() {
  AnalyticsParameters parameters;
  parameters.reserve(8);
  parameters.Set("level_number", std::int32_t(CurrentLevelNumber()));
  parameters.Set("level_id", CurrentLevelId());
  parameters.Set("event_timestamp", analytics::DateTimeExtensions::NowUnixWithMillis());
  parameters.Set("coins", std::int32_t(userProfile_.MoneyCount()));
  return parameters;
}

}  // namespace palvex
