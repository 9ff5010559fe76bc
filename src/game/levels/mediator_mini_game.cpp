/*
 * Passes the mini-game's ending on to ReportResult and guards access to the storage that StartGame
 * hands over.
 */
#include "game/levels/mediator_mini_game.h"

#include <stdexcept>

#include "platform/assets/fields.h"

namespace palvex {

IMiniGameStorage& MediatorMiniGame::GameStorage() const {
  if (!Storage) {
    // typeid(*this) is the derived class, so the message names the actual game.
    throw std::logic_error(pv::assets::TypeName(typeid(*this)) + "::GameStorage(): the game has not started");
  }
  return *Storage;
}

void MediatorMiniGame::EndGame(bool status, int collected, int max, const std::string& stepName, int stepNumber,
                               const std::string& failReason) {
  // GameType stays None here because ReportResult fills it in.
  ReportResult({.ResultWindow = ResultWindowName(status),
                .Win = status,
                .CollectedItems = collected,
                .MaxItems = max,
                .FailReason = failReason,
                .StepName = stepName,
                .StepNumber = stepNumber});
}

}  // namespace palvex
