// PalvexAnalytics: the game scene's analytics producer. The level loop and the result windows call
// it for level, tutorial and ad-offer events; every event carries the level context (level number,
// mini-game identifier, the moment, the coins), which it also hands to GameAnalytics for the
// advertising events. The context stays as the last level start set it until the next start.
// Depends on analytics.h, game_analytics.h, events.h, game/levels (ILevelAnalytics, MiniGameType),
// persistence (the save container, the profile controller), platform/di.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/levels/level_analytics.h"
#include "game/levels/mini_game_type.h"
#include "persistence/data_container.h"
#include "persistence/user_profile_controller.h"
#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"
#include "services/analytics/analytics.h"
#include "services/analytics/events.h"
#include "services/analytics/game_analytics.h"

namespace palvex {

class PalvexAnalytics : public ILevelAnalytics, public pv::di::IInitializable, public pv::di::IDisposable {
 public:
  using Inject = pv::di::Ctor<IAnalyticsService&, DataContainer&, UserProfileController&, GameAnalytics&>;
  using Interfaces = pv::di::Types<ILevelAnalytics>;
  // Registers itself as the source of GameAnalytics' level context. The request stays registered
  // after this object goes (a later game scene's replaces it) but then does nothing, so the
  // context of the last level played stays in place.
  PalvexAnalytics(IAnalyticsService& analyticsService, DataContainer& dataContainer, UserProfileController& userProfile,
                  GameAnalytics& gameAnalytics);

  // Reports completed tutorials from now on.
  void Initialize() override;
  void Dispose() override;

  void TrackLevelStart(MiniGameType type) override;
  void TrackLevelRestart() override;
  void TrackLevelComplete() override;
  // "game_revive_level", then "game_start_level".
  void TrackLevelRevive() override;
  void TrackLevelFail(const std::string& stepName, const std::string& failReason) override;
  // Accepted and not reported.
  void TrackStepFail(const std::string& stepName, int stepNumber) override;
  void TrackStepComplete(const std::string& stepName, int stepNumber) override;
  void TutorialShowed(const std::string& id);
  void TrackShowAdOffer(const std::string& type);
  void TrackSkipAdOffer(const std::string& type);
  void TrackAcceptAdOffer(const std::string& type);
  // The default parameters, then each pair in order; a key already present throws
  // std::invalid_argument and nothing is sent.
  void TrackEvent(const std::string& eventName, const std::vector<AnalyticsParameters::Entry>& additionalParameters = {});

  // "level_number", "level_id", "event_timestamp", "coins", in this order; a new map each time.
  AnalyticsParameters GetDefaultParams();
  // The level number of the current level (read from the save when no level started yet).
  int CurrentLevelNumber();
  std::string CurrentLevelId() const { return std::string(MiniGameId(miniGameType_)); }

 private:
  IAnalyticsService& analyticsService_;
  DataContainer& dataContainer_;
  UserProfileController& userProfile_;
  GameAnalytics& gameAnalytics_;
  std::int32_t currentLevelNumber_ = 0;
  MiniGameType miniGameType_ = MiniGameType::None;
  pv::ConnectionId tutorialConnection_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace palvex
