// IMiniGameStorage: what a mini-game may keep in the player's profile: its tutorial marks and
// the sub-level it plays, both per mini-game type (the profile knows which type is playing).
// The profile controller implements it. Depends on nothing.
#pragma once

#include <string>

namespace palvex {

class IMiniGameStorage {
 public:
  virtual ~IMiniGameStorage() = default;
  // Whether the tutorial step has not been completed yet.
  virtual bool NeedShowTutorial(const std::string& id) const = 0;
  // Marks the tutorial step as not completed.
  virtual void ResetTutorial(const std::string& id) = 0;
  // Marks the tutorial step as completed.
  virtual void TutorialComplete(const std::string& id) = 0;
  // The sub-level to play: 1 before the first win of this mini-game type, then 2, 3, ...
  virtual int CurrentSubLevel() const = 0;
};

}  // namespace palvex
