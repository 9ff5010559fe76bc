/*
 * Runs the example shop scene: the installer binds the services, then the controller places the
 * shop screen and keeps the wallet panel's coin text current. A button press only changes the
 * profile; the text follows through the profile's wallet event. Both subscriptions capture the
 * controller, so Dispose must run before it is destroyed.
 */
#include "common_modules/shop/example_shop.h"

#include <cmath>

#include "persistence/currencies.h"
#include "platform/assets/registry.h"
#include "platform/di/binder.h"
#include "platform/engine/format.h"
#include "platform/engine/scene_object.h"

namespace palvex {

void ExampleShopController::Initialize() {
  if (installer_ && installer_->shopView) {
    pv::Transform* parent = installer_->shopParent ? &installer_->shopParent->transform() : nullptr;
    pv::SceneObject& root = container_.InstantiateTemplate(installer_->shopView->assetPath(), parent);
    if (auto* view = root.GetComponentInChildren<ShopView>(true)) shop_ = pv::HandleOf(*view);
  }
  // Empty when the installer, its template or a ShopView inside it is missing; the wallet panel
  // below is still wired.
  if (shop_) shop_->Show();
  walletUpdated_ = profile_.OnWalletUpdated.Subscribe([this] { ShowCoins(); });
  if (wallet_ && wallet_->addCoinsButton) {
    addCoins_ = wallet_->addCoinsButton->clicked.Subscribe([this] { profile_.TryUpdateWallet(std::string(Currencies::COINS), kCoinsPerPress); });
  }
  // Draws the starting balance, without waiting for a wallet change.
  ShowCoins();
}

void ExampleShopController::Dispose() {
  profile_.OnWalletUpdated.Unsubscribe(walletUpdated_);
  if (wallet_ && wallet_->addCoinsButton) wallet_->addCoinsButton->clicked.Unsubscribe(addCoins_);
}

void ExampleShopController::ShowCoins() {
  if (wallet_ && wallet_->coinsText) {
    // Rounds to whole coins, halves away from zero: 99.5 shows as "100 COINS".
    wallet_->coinsText->SetText(pv::Format("{0} COINS", std::llround(profile_.GetCurrencyCount(std::string(Currencies::COINS)))));
  }
}

void ExampleShopInstaller::InstallBindings(pv::di::DiContainer& container) {
  if (shopSettings) shopSettings->InstallBindings(container);
  container.Bind<ExampleRewardManager>().To<IRewardManager>().AsSingle();
  container.Bind<ExampleRewardUnlockService>().To<IUnlockService>().AsSingle();
  container.Bind<ExampleCoinsUnlockService>().To<IUnlockService>().AsSingle();
  container.Bind<ExampleWalletView>().FromComponentInHierarchy().AsSingle();
  // Passes this installer as a handle, which Initialize tests before reading the template and
  // parent.
  container.Bind<ExampleShopController>().ToInterfacesAndSelf().AsSingle().WithArguments(pv::HandleOf(*this));
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::ExampleWalletView, "ExampleWalletView");
PV_REGISTER_COMPONENT(palvex::ExampleShopInstaller, "ExampleShopInstaller");
