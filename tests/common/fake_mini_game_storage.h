// FakeMiniGameStorage: what a mini-game is given as its storage at the start (the player's
// tutorials and sub-level), held in memory for scene tests of mini-games.
#pragma once

#include <set>
#include <string>

#include "persistence/mini_game_storage.h"

namespace palvex::testing {

class FakeMiniGameStorage : public IMiniGameStorage {
 public:
  std::set<std::string> completed;  // tutorials done
  int subLevel = 1;
  std::set<std::string> tutorialSteps;  // every step of the game's tutorial, for SkipTutorial()

  // Every step done: no tutorial.
  void SkipTutorial() { completed.insert(tutorialSteps.begin(), tutorialSteps.end()); }

  bool NeedShowTutorial(const std::string& id) const override { return !completed.count(id); }
  void ResetTutorial(const std::string& id) override { completed.erase(id); }
  void TutorialComplete(const std::string& id) override { completed.insert(id); }
  int CurrentSubLevel() const override { return subLevel; }
};

}  // namespace palvex::testing
