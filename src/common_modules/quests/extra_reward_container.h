// ExtraRewardContainer: the daily screen's reward for completing the whole set: the amount, a bar
// of completed quests over all quests, and the claim button once every quest has reached its
// target; after the claim (or when the set's reward was claimed already) the claimed look.
// Raises ClaimExtraReward(reward) when claimed. Editor-set fields: "_claimExtraButton",
// "_rewardValue", "_rewardDisableValue", "_maskableProgress", "_disableProgress", "_checkMark",
// "_disableCoins", "_enableCoins", "_enableHeader", "_disableHeader", "_claimExtraDisableButton",
// "_disableBackground". Depends on maskable_progress.h, quest_config.h, platform/canvas.
#pragma once

#include "common_modules/quests/maskable_progress.h"
#include "common_modules/quests/quest_config.h"
#include "platform/canvas/button.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace palvex {

class ExtraRewardContainer : public pv::Component {
 public:
  pv::Event<const RewardData&> ClaimExtraReward;

  void DrawContainer(const RewardData& rewardData, int progress, int target, bool gettingReward);
  void ClaimExtraButtonClick();

  void VisitFields(pv::assets::FieldReader& f) {
    f("_claimExtraButton", _claimExtraButton)("_rewardValue", _rewardValue)("_rewardDisableValue", _rewardDisableValue);
    f("_maskableProgress", _maskableProgress)("_disableProgress", _disableProgress)("_checkMark", _checkMark);
    f("_disableCoins", _disableCoins)("_enableCoins", _enableCoins)("_enableHeader", _enableHeader);
    f("_disableHeader", _disableHeader)("_claimExtraDisableButton", _claimExtraDisableButton)("_disableBackground", _disableBackground);
  }

 protected:
  void Awake() override;
  void OnDestroy() override { claimClicked_.Disconnect(); }

 private:
  void SetupComponentState(bool gettingReward, int progress, int target);

  pv::Handle<pv::canvas::Button> _claimExtraButton;
  pv::Handle<pv::canvas::TextLabel> _rewardValue;
  pv::Handle<pv::canvas::TextLabel> _rewardDisableValue;
  pv::Handle<MaskableProgress> _maskableProgress;
  pv::Handle<MaskableProgress> _disableProgress;
  pv::Handle<pv::SceneObject> _checkMark;
  pv::Handle<pv::SceneObject> _disableCoins;
  pv::Handle<pv::SceneObject> _enableCoins;
  pv::Handle<pv::SceneObject> _enableHeader;
  pv::Handle<pv::SceneObject> _disableHeader;
  pv::Handle<pv::SceneObject> _claimExtraDisableButton;
  pv::Handle<pv::SceneObject> _disableBackground;

  RewardData _extraReward;
  int _progress = 0;
  int _target = 0;
  pv::ScopedConnection claimClicked_;
};

}  // namespace palvex
