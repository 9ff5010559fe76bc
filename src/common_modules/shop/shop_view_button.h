// ShopViewButton: a button of a shop view's layout. A click on the Button of its object asks the
// view to unlock the selected good, to unlock a random reward good, or to show another inventory
// category (`inventoryCategoryId`).
// Depends on shop_view.h, platform/canvas (button).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "common_modules/shop/shop_view.h"
#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace palvex {

enum class ShopViewAction { Unlock, UnlockRandomWithReward, SelectCategory };

class ShopViewButton : public pv::Component {
 public:
  pv::Handle<ShopView> view;
  ShopViewAction action = ShopViewAction::Unlock;
  std::string inventoryCategoryId;  // for SelectCategory

  void VisitFields(pv::assets::FieldReader& f) { f("view", view)("action", action)("inventoryCategoryId", inventoryCategoryId); }

 protected:
  void OnEnable() override;
  void OnDisable() override { clicked_.Disconnect(); }

 private:
  void OnClicked();
  pv::ScopedConnection clicked_;
};

}  // namespace palvex

template <>
struct pv::assets::EnumNames<palvex::ShopViewAction> {
  static constexpr std::pair<palvex::ShopViewAction, std::string_view> values[] = {
      {palvex::ShopViewAction::Unlock, "Unlock"},
      {palvex::ShopViewAction::UnlockRandomWithReward, "UnlockRandomWithReward"},
      {palvex::ShopViewAction::SelectCategory, "SelectCategory"}};
};
