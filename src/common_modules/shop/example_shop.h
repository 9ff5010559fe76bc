// The module's example of use, for the example scene "ShopExample": the shop screen over a plain
// scene, with what a game that installs the shop binds itself: a reward source (here it grants at
// once, where a game would show a rewarded video), an unlock service for goods paid with a
// reward and one for goods paid in coins, and a wallet panel whose button adds 100 coins so that
// goods can be bought. ExampleShopInstaller installs the shop's settings (`shopSettings`) and binds
// the services above and the controller, which places the shop's screen (`shopView`) under
// `shopParent` and shows it once the scope is built.
// Depends on the shop module, persistence (the profile), platform/canvas.
#pragma once

#include <functional>
#include <memory>

#include "common_modules/shop/shop_settings.h"
#include "common_modules/shop/shop_view.h"
#include "common_modules/shop/unlock_services.h"
#include "persistence/base_user_profile_model.h"
#include "platform/assets/fields.h"
#include "platform/assets/template.h"
#include "platform/canvas/button.h"
#include "platform/canvas/text_label.h"
#include "platform/di/inject.h"
#include "platform/di/installer.h"
#include "platform/di/lifecycle.h"

namespace palvex {

class ExampleRewardManager : public IRewardManager {
 public:
  bool IsRewardAvailable() const override { return true; }
  void GetReward(std::function<void(bool)> action) override { action(true); }
};

class ExampleRewardUnlockService : public BaseUnlockWithRewardService {
 public:
  using Inject = pv::di::Ctor<BaseUserProfileModel&, IRewardManager&>;
  using BaseUnlockWithRewardService::BaseUnlockWithRewardService;
  std::shared_ptr<IInventoryItem> ConvertGoodToInventory(const IShopItem&) override { return nullptr; }
};

class ExampleCoinsUnlockService : public BaseUnlockWithSpendableService<std::int32_t> {
 public:
  using Inject = pv::di::Ctor<BaseUserProfileModel&>;
  using BaseUnlockWithSpendableService::BaseUnlockWithSpendableService;
  std::shared_ptr<IInventoryItem> ConvertGoodToInventory(const IShopItem&) override { return nullptr; }
};

class ExampleWalletView : public pv::Component {
 public:
  pv::Handle<pv::canvas::TextLabel> coinsText;
  pv::Handle<pv::canvas::Button> addCoinsButton;

  void VisitFields(pv::assets::FieldReader& f) { f("coinsText", coinsText)("addCoinsButton", addCoinsButton); }
};

class ExampleShopInstaller;

// Places the shop's screen once the scene is built (a screen placed while the scene is injected
// would be injected by the scene's scope, not by its own installer's), shows it, and runs the
// wallet panel.
class ExampleShopController : public pv::di::IInitializable, public pv::di::IDisposable {
 public:
  static constexpr double kCoinsPerPress = 100;

  using Inject = pv::di::Ctor<pv::di::DiContainer&, BaseUserProfileModel&, ExampleWalletView&, pv::Handle<ExampleShopInstaller>>;
  ExampleShopController(pv::di::DiContainer& container, BaseUserProfileModel& profile, ExampleWalletView& wallet,
                        pv::Handle<ExampleShopInstaller> installer)
      : container_(container), profile_(profile), wallet_(pv::HandleOf(wallet)), installer_(std::move(installer)) {}

  void Initialize() override;
  void Dispose() override;

 private:
  void ShowCoins();
  pv::di::DiContainer& container_;
  BaseUserProfileModel& profile_;
  pv::Handle<ShopView> shop_;
  pv::Handle<ExampleWalletView> wallet_;
  pv::Handle<ExampleShopInstaller> installer_;
  pv::ConnectionId walletUpdated_ = 0;
  pv::ConnectionId addCoins_ = 0;
};

class ExampleShopInstaller : public pv::di::InstallerComponent {
 public:
  std::shared_ptr<ShopSettingsInstaller> shopSettings;
  std::shared_ptr<const pv::assets::Template> shopView;
  pv::Handle<pv::SceneObject> shopParent;

  void InstallBindings(pv::di::DiContainer& container) override;
  void VisitFields(pv::assets::FieldReader& f) { f("shopSettings", shopSettings)("shopView", shopView)("shopParent", shopParent); }
};

}  // namespace palvex
