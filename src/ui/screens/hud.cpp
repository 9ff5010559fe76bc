/*
 * Feeds two labels from two sources: the signal bus for the level number, the user profile for the
 * coins. The controller subscribes on initialisation and releases both on disposal, and the view
 * only formats and lays out.
 */
#include "ui/screens/hud.h"

#include <string>

#include "platform/assets/registry.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/format.h"
#include "platform/engine/scene_object.h"

namespace palvex {

PV_REGISTER_COMPONENT(HudView, "HudView");

void HudView::UpdateLevel(int number) {
  // Level 7 reads "LEVEL 7"; with no label set, the layout pass below still runs.
  if (levelText) levelText->SetText(pv::Format("LEVEL {0}", number));
  // The view's own rect first, then every active rect below it in hierarchy order.
  pv::canvas::RebuildLayoutImmediate(pv::canvas::RectOf(sceneObject()));
  for (auto* rect : sceneObject().GetComponentsInChildren<pv::canvas::RectTransform>()) {
    pv::canvas::RebuildLayoutImmediate(*rect);
  }
}

void HudView::UpdateMoney(int value) {
  if (moneyText) moneyText->SetText(std::to_string(value));
}

void HudController::Initialize() {
  miniGameStart_ =
      signalBus_.Subscribe<MiniGameStartSignal>([this](const MiniGameStartSignal& signal) { OnMiniGameStart(signal); });
  moneyChanged_ = userProfile_.MoneyChanged.Subscribe([this](int value) { OnMoneyChanged(value); });
  // The event reports later changes only, so the present count is drawn here.
  hudView_.UpdateMoney(userProfile_.MoneyCount());
}

void HudController::Dispose() {
  // Both lambdas capture this controller, so neither may outlive it.
  signalBus_.Unsubscribe(miniGameStart_);
  userProfile_.MoneyChanged.Unsubscribe(moneyChanged_);
}

}  // namespace palvex
