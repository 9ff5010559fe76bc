/*
 * Draws an achievement row from its own copies of the saved progress and the configuration, and
 * redraws it after a claim. Draw first sets a coarse enabled or disabled look, then the later
 * steps refine it, so their order matters. A click runs the claim command, fetches the progress
 * again and passes it back through Draw.
 */
#include "common_modules/quests/achievement_item.h"

#include <algorithm>
#include <exception>

#include "common_modules/quests/quest_ui.h"
#include "platform/assets/registry.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace palvex {

using quest_ui::SetShown;

void AchievementItem::Construct(ClaimAchievementRewardCommand& claimCommand, IEventsLogger& eventsLogger,
                                AchievementDataProvider& dataProvider) {
  _claimAchievementCommand = &claimCommand;
  _eventsLogger = &eventsLogger;
  _achievementDataProvider = &dataProvider;
}

void AchievementItem::Awake() {
  if (_claimButton) claimClicked_ = pv::ScopedConnection(_claimButton->clicked, [this] { ClaimButtonClick(); });
}

void AchievementItem::Draw(const AchievementData& data, const TaskData& cfg) {
  _savedData = data;
  _cfgData = cfg;
  // This must come before DrawViewComponents, which overrides some of these flags and relies on
  // others: its claimable branch does not hide the disabled button itself.
  SetViewState(AllClaimed());
  BuildDescription();
  DrawProgress();
  DrawViewComponents();
}

void AchievementItem::SetViewState(bool disabled) {
  SetShown(_disabledBackground, disabled);
  SetShown(_disabledProgress, disabled);
  SetShown(_disabledClaimButton, disabled);
  SetShown(_disabledCoinIcon, disabled);
  SetShown(_claimButton, !disabled);
  SetShown(_coinIcon, !disabled);
  SetShown(_maskableProgress, !disabled);
}

void AchievementItem::BuildDescription() {
  if (!_description) return;
  _description->SetText(AllClaimed() ? std::string(kCompleted) : FormatDescription(_cfgData, _savedData.Stage));
}

void AchievementItem::DrawProgress() {
  int target = StageTarget(_cfgData, _savedData.Stage);
  quest_ui::DrawProgress(_maskableProgress, _disabledProgress, _savedData.Value, target);
  // The visibility set here has the last word over the shared drawing call above.
  if (AllClaimed()) {
    SetShown(_maskableProgress, false);
    if (_disabledProgress) {
      _disabledProgress->sceneObject().SetActive(true);
      // A finished row shows a full bar and target/target, whatever value was saved.
      _disabledProgress->Draw(1, quest_ui::CountLabel(target, target));
    }
  } else {
    SetShown(_maskableProgress, true);
    SetShown(_disabledProgress, false);
  }
}

void AchievementItem::DrawViewComponents() {
  const auto& rewards = _cfgData.RewardData;
  // After the last claim the stage is one past the end: with three rewards, stage 3 becomes index
  // 2, so the last reward stays on the label. The empty case is split off because clamp needs an
  // upper bound that is not below the lower one.
  int stage = rewards.empty() ? 0 : std::clamp(_savedData.Stage, 0, int(rewards.size()) - 1);
  if (_rewardLabel) _rewardLabel->SetText(rewards.empty() ? std::string() : pv::Format("{0}", rewards[stage].Amount));
  bool claimable = _savedData.Value >= StageTarget(_cfgData, _savedData.Stage);
  if (AllClaimed()) {
    SetShown(_completeAchievementRoot, true);
    SetShown(_claimButton, false);
    SetShown(_disabledClaimButton, false);
  } else if (claimable) {
    SetShown(_claimButton, true);
    SetShown(_completeAchievementRoot, false);
  } else {
    SetShown(_claimButton, false);
    SetShown(_completeAchievementRoot, false);
    SetShown(_disabledClaimButton, true);
  }
}

void AchievementItem::ClaimButtonClick() {
  // Before injection there is no command, and a click does nothing.
  if (!_claimAchievementCommand) return;
  pv::Transform* coin = _coinIcon ? &_coinIcon->transform() : nullptr;
  // A claim or a report the configuration cannot serve is logged; the row stays as it is.
  try {
    _claimAchievementCommand->Execute(_cfgData, coin, coin);
    // The row holds a copy taken when it was drawn, so the new stage has to be read back; if
    // nothing is found, the old copy stays.
    if (const AchievementData* saved = _achievementDataProvider->TryGetAchievement(_cfgData.Id)) _savedData = *saved;
    Draw(_savedData, _cfgData);
    // Tested on the refreshed copy: with three conditions, the claim that moves stage 2 to 3 is
    // the one that reports completion.
    if (AllClaimed()) _eventsLogger->LogEvent(EventType::CompleteAchievement);
  } catch (const std::exception& error) {
    pv::log::Error(error.what());
  }
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::AchievementItem, "AchievementItem");
