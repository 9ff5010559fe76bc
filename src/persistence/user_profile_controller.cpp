#include "persistence/user_profile_controller.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "persistence/currencies.h"
#include "platform/assets/registry.h"

namespace palvex {

// Here rather than beside LevelReward: this file is linked wherever the reward is used, so the
// settings type is always known to content loading.
PV_REGISTER_SETTINGS(LevelReward, "LevelReward");

namespace {

const std::string kCoins(Currencies::COINS);
const std::string kSubLevel = "sub_level";

// Toward zero, held within the int range (a hand-edited file may hold anything finite).
int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(value);
}

}  // namespace

UserProfileController::UserProfileController(DataContainer& dataContainer, BaseUserProfileModel& model,
                                             const LevelReward& levelReward)
    : dataContainer_(dataContainer), model_(model), levelReward_(levelReward) {}

void UserProfileController::Initialize() {
  // A fresh profile holds 0; a negative level from a damaged file is treated the same way.
  UserData& data = dataContainer_.GetData<UserData>();
  if (data.Level < 1) data.Level = 1;
  walletConnection_ = model_.OnWalletUpdated.Subscribe([this] { OnOnWalletUpdated(); });
}

void UserProfileController::Dispose() { model_.OnWalletUpdated.Unsubscribe(std::exchange(walletConnection_, 0)); }

void UserProfileController::OnOnWalletUpdated() { MoneyChanged.Raise(MoneyCount()); }

int UserProfileController::Level() const { return dataContainer_.GetData<UserData>().Level; }

int UserProfileController::MoneyCount() const { return TruncateToInt(model_.GetCurrencyCount(kCoins)); }

void UserProfileController::StartNewMiniGame(int id) { miniGamePrefix_ = std::to_string(id) + "_"; }

void UserProfileController::WinSubLevel() {
  std::string key = miniGamePrefix_ + kSubLevel;
  // Below 1 counts as never won (a damaged file may hold a negative count).
  if (TruncateToInt(inventory().GetItemCount(key)) < 1) {
    inventory().ResetItem(key);
    inventory().AddItem(key, 2);
  } else {
    inventory().AddItem(key, 1);
  }
}

void UserProfileController::CompleteLevel() {
  std::int32_t& level = dataContainer_.GetData<UserData>().Level;
  if (level < std::numeric_limits<std::int32_t>::max()) ++level;
  dataContainer_.SaveInBackground();
}

void UserProfileController::ApplyReward() { model_.TryUpdateWallet(kCoins, levelReward_.CoinsPerLevel); }

void UserProfileController::ApplyIncreasedReward() {
  // In 64 bits, so that large settings cannot overflow.
  model_.TryUpdateWallet(kCoins, double(std::int64_t(levelReward_.CoinsPerLevel) * levelReward_.Multiplier));
}

bool UserProfileController::NeedShowTutorial(const std::string& id) const {
  return inventory().GetItemCount(miniGamePrefix_ + id) <= 0;
}

void UserProfileController::ResetTutorial(const std::string& id) { model_.ResetWallet(miniGamePrefix_ + id); }

void UserProfileController::TutorialComplete(const std::string& id) {
  model_.AddItem(miniGamePrefix_ + id, 1);
  TutorialCompleted.Raise(id);
}

int UserProfileController::CurrentSubLevel() const {
  int subLevel = TruncateToInt(inventory().GetItemCount(miniGamePrefix_ + kSubLevel));
  return subLevel < 1 ? 1 : subLevel;
}

}  // namespace palvex
