// ILevelAnalytics: what the level loop reports to analytics. The game's analytics producer of the
// game scene implements it, so the level controller does not depend on the analytics services
// (which themselves use the mini-game types of this folder). Depends on mini_game_type.h.
#pragma once

#include <string>

#include "game/levels/mini_game_type.h"

namespace palvex {

class ILevelAnalytics {
 public:
  virtual ~ILevelAnalytics() = default;
  // A level of a mini-game of `type` started.
  virtual void TrackLevelStart(MiniGameType type) = 0;
  // The level that starts now was started before, and not won.
  virtual void TrackLevelRestart() = 0;
  // The level was won; called before the profile raises the level number.
  virtual void TrackLevelComplete() = 0;
  // The player continues a lost, revivable mini-game.
  virtual void TrackLevelRevive() = 0;
  // The level was lost in step `stepName`, for `failReason`.
  virtual void TrackLevelFail(const std::string& stepName, const std::string& failReason) = 0;
  virtual void TrackStepFail(const std::string& stepName, int stepNumber) = 0;
  virtual void TrackStepComplete(const std::string& stepName, int stepNumber) = 0;
};

}  // namespace palvex
