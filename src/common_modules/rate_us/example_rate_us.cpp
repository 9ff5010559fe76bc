/*
 * Connects the example panel to the level in the player's record. The controller draws the level
 * once and listens to the two buttons: one raises the level through the model and redraws it, the
 * other asks the service for the rating window. The condition provider reads the same model, so a
 * raised level counts at the next check. Dispose relies on the ids that Initialize stored.
 */
#include "common_modules/rate_us/example_rate_us.h"

#include "persistence/user_data.h"
#include "platform/assets/registry.h"
#include "platform/di/binder.h"
#include "platform/engine/format.h"
#include "platform/engine/scene_object.h"

namespace palvex {

int ExampleRateUsModel::Level() const { return dataContainer_.GetData<UserData>().Level; }

// Changes the record in memory only; nothing here saves it.
void ExampleRateUsModel::RaiseLevel() { ++dataContainer_.GetData<UserData>().Level; }

void ExampleRateUsView::SetLevel(int level) {
  if (levelText) levelText->SetText(pv::Format("LEVEL {0}", level));
}

void ExampleRateUsController::Initialize() {
  if (!view_) return;
  view_->SetLevel(model_.Level());
  if (view_->showRateButton) showRate_ = view_->showRateButton->clicked.Subscribe([this] { service_.ShowRateWindow(); });
  if (view_->levelUpButton) {
    levelUp_ = view_->levelUpButton->clicked.Subscribe([this] {
      model_.RaiseLevel();
      if (view_) view_->SetLevel(model_.Level());
    });
  }
}

void ExampleRateUsController::Dispose() {
  if (!view_) return;
  if (view_->showRateButton) view_->showRateButton->clicked.Unsubscribe(showRate_);
  if (view_->levelUpButton) view_->levelUpButton->clicked.Unsubscribe(levelUp_);
}

void ExampleRateUsInstaller::InstallBindings(pv::di::DiContainer& container) {
  // Without a popupParent the template is placed with a null parent; without a popup nothing is
  // placed.
  if (popup) container.InstantiateTemplate(popup->assetPath(), popupParent ? &popupParent->transform() : nullptr);
  container.Bind<ExampleRateUsModel>().AsSingle();
  container.Bind<ExampleRateConditionalProvider>().To<IRateConditionalProvider>().AsSingle();
  container.Bind<ExampleRateUsView>().FromComponentInHierarchy().AsSingle();
  container.Bind<ExampleRateUsController>().ToInterfacesAndSelf().AsSingle();
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::ExampleRateUsView, "ExampleRateUsView");
PV_REGISTER_COMPONENT(palvex::ExampleRateUsInstaller, "ExampleRateUsInstaller");
