/*
 * Drives a level from start to result. StartLevel builds the mini-game and gives it callbacks into
 * this controller; its end comes back through OnGameComplete, which announces the result and then
 * records a win or a loss. The profile's level number links the rounds: a win raises it, so the
 * next StartLevel moves on, while after a loss it plays the same level again. The active mini-game
 * is held by a handle that does not own it, so callers check it for null.
 */
#include "game/levels/level_controller.h"

#include <stdexcept>
#include <string>

#include "core/signals.h"
#include "persistence/user_profile_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace palvex {

LevelController::LevelController(ILevelAnalytics& analytics, const LevelsContainer& levels,
                                 UserProfileController& userProfile, pv::di::DiContainer& diContainer,
                                 pv::di::SignalBus& signalBus)
    : analytics_(analytics), levels_(levels), userProfile_(userProfile), diContainer_(diContainer), signalBus_(signalBus) {
  // The handlers capture this, so both subscriptions are kept for the destructor to end.
  pointerDown_ = signalBus_.Subscribe<PointerDownScreenSignal>([this](const PointerDownScreenSignal& s) { OnPointerDown(s); });
  pointerUp_ = signalBus_.Subscribe<PointerUpScreenSignal>([this](const PointerUpScreenSignal& s) { OnPointerUp(s); });
}

// The bus belongs to the project scope, which outlives this controller.
LevelController::~LevelController() {
  signalBus_.Unsubscribe(pointerDown_);
  signalBus_.Unsubscribe(pointerUp_);
}

void LevelController::StartLevel() {
  if (IMiniGame* previous = ActiveMiniGame()) {
    pv::SceneObject& object = previous->SceneObject();
    // Destroyed at once, so the old mini-game is gone before the new template is instantiated.
    object.scene()->engine().DestroyImmediate(object);
  }
  int level = userProfile_.Level();
  const LevelData* data = levels_.GetLevel(level);
  if (!data || !data->MiniGame) {
    throw std::runtime_error("LevelController::StartLevel(): no mini-game for slot " +
                             std::to_string(int(LevelsContainer::LevelIdFromLevelNumber(level))) + " of level " +
                             std::to_string(level));
  }
  IMiniGame& miniGame = Instantiate(*data, level);
  // Set before play begins, because the storage passed to StartGame answers for the mini-game type
  // now playing.
  userProfile_.StartNewMiniGame(miniGame.Id());
  // lastLevel_ still holds the previous start's number here; it begins at -1, so the first start
  // of level 1 is no restart.
  if (level == lastLevel_) analytics_.TrackLevelRestart();
  analytics_.TrackLevelStart(miniGame.Type());
  miniGame.StartGame(
      level, userProfile_, [this](const MiniGameResult& result) { OnGameComplete(result); },
      [this](const std::string& stepName, int stepNumber) { analytics_.TrackStepComplete(stepName, stepNumber); });
  // Fired after StartGame has returned, so the mini-game has already begun when handlers hear of
  // it.
  signalBus_.TryFire(MiniGameStartSignal(level));
  lastLevel_ = level;
}

IMiniGame& LevelController::Instantiate(const LevelData& data, int level) {
  pv::SceneObject& root = diContainer_.InstantiateTemplate(data.MiniGame.assetPath());
  auto* miniGame = root.GetComponent<IMiniGame>();
  if (!miniGame) {
    // The instance is already in the scene at this point, so it is removed before the error
    // leaves.
    root.scene()->engine().DestroyImmediate(root);
    throw std::runtime_error("LevelController::StartLevel(): the template " + data.MiniGame.assetPath() +
                             " of level " + std::to_string(level) + " has no mini-game on its root");
  }
  // The interface carries no lifetime, so the handle takes that of the component behind it; the
  // reference cast throws std::bad_cast if the mini-game is not a component.
  activeMiniGame_ = pv::Handle<IMiniGame>(miniGame, dynamic_cast<pv::Component&>(*miniGame).lifetime());
  return *miniGame;
}

void LevelController::OnGameComplete(MiniGameResult result) {
  pv::log::Info("MiniGame end");
  // Goes out before the win is recorded, while the profile still has the number of the level just
  // played.
  signalBus_.TryFire(MiniGameFinishSignal(result.ResultWindow));
  if (result.Win) {
    userProfile_.WinSubLevel();
    VictoryLevel();
  } else {
    analytics_.TrackStepFail(result.StepName, result.StepNumber);
    analytics_.TrackLevelFail(result.StepName, result.FailReason);
  }
}

void LevelController::VictoryLevel() {
  analytics_.TrackLevelComplete();
  userProfile_.CompleteLevel();
}

void LevelController::ContinueLevel() {
  IMiniGame* miniGame = ActiveMiniGame();
  // After a loss the level number is unchanged, so this path starts the same level and counts as a
  // restart.
  if (!miniGame || !miniGame->Revivable()) {
    StartLevel();
    return;
  }
  analytics_.TrackLevelRevive();
  miniGame->ContinueGame();
}

void LevelController::OnPointerDown(const PointerDownScreenSignal& signal) {
  if (IMiniGame* miniGame = ActiveMiniGame()) miniGame->PointerDown(signal.Point);
}

void LevelController::OnPointerUp(const PointerUpScreenSignal& signal) {
  if (IMiniGame* miniGame = ActiveMiniGame()) miniGame->PointerUp(signal.Point);
}

}  // namespace palvex
