// UserProfileController: the game's progression rules over the profile model: the level number,
// the sub-level of each mini-game type, the coin rewards of a won level and the tutorial marks of
// each mini-game type. It is the storage every mini-game receives (IMiniGameStorage).
// Keys in UserInventory: "coins" (the wallet), "<type>_sub_level" and "<type>_<tutorial id>",
// where <type> is the number of the mini-game type last started (empty before the first start).
// Counts read as ints are truncated toward zero, and held within the int range.
// Does not: save, except CompleteLevel(); decide which mini-game a level plays.
// Depends on persistence/base_user_profile_model.h, persistence/level_reward.h,
// persistence/mini_game_storage.h (header only), platform/engine/event.h, platform/di (injection, lifecycle),
// platform/assets (the LevelReward settings type is registered here).
#pragma once

#include <string>

#include "persistence/mini_game_storage.h"
#include "persistence/base_user_profile_model.h"
#include "persistence/data_container.h"
#include "persistence/level_reward.h"
#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"
#include "platform/engine/event.h"

namespace palvex {

class UserProfileController : public IMiniGameStorage, public pv::di::IInitializable, public pv::di::IDisposable {
 public:
  using Inject = pv::di::Ctor<DataContainer&, BaseUserProfileModel&, const LevelReward&>;
  using Interfaces = pv::di::Types<IMiniGameStorage>;
  UserProfileController(DataContainer& dataContainer, BaseUserProfileModel& model, const LevelReward& levelReward);

  // With the id of the tutorial step, without the mini-game prefix.
  pv::Event<const std::string&> TutorialCompleted;
  // With the coins in the wallet, after every wallet change.
  pv::Event<int> MoneyChanged;

  // Raises a level number below 1 to 1, then follows the model's wallet changes.
  void Initialize() override;
  // Stops following the wallet.
  void Dispose() override;

  int Level() const;
  int MoneyCount() const;
  int MoneyPerLevel() const { return levelReward_.CoinsPerLevel; }

  // Switches the keys to the mini-game type `id`; called at each level start.
  void StartNewMiniGame(int id);
  // Counts a win of the current mini-game type: the first win makes its sub-level 2, then +1.
  void WinSubLevel();
  // Raises the level number by 1 and saves every record in the background: the frame never
  // waits for the disk; a failed save is logged, retried and reported by the container.
  void CompleteLevel();
  // Pays CoinsPerLevel.
  void ApplyReward();
  // Pays CoinsPerLevel * Multiplier.
  void ApplyIncreasedReward();

  bool NeedShowTutorial(const std::string& id) const override;
  void ResetTutorial(const std::string& id) override;
  void TutorialComplete(const std::string& id) override;
  int CurrentSubLevel() const override;

 private:
  void OnOnWalletUpdated();
  UserInventory& inventory() const { return dataContainer_.GetData<UserInventory>(); }

  DataContainer& dataContainer_;
  BaseUserProfileModel& model_;
  const LevelReward& levelReward_;
  std::string miniGamePrefix_;
  pv::ConnectionId walletConnection_ = 0;
};

}  // namespace palvex
