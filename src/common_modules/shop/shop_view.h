// ShopView: the shop's screen for one inventory category. Show() opens its controller, which fills
// the view: each unlock category of the goods starts its own run of showroom pages in the pager,
// a page holds at most ShopConfiguration.maxItemsPerPage icons, a page dot stands for every page,
// and the preview shows the selected good. After every refill the pager rests on the page of the
// selected good, whose dot is on; the dots follow the pager as it is swiped. Selecting an icon (a
// tap, or the controller after an unlock) highlights and previews it, turns to its page and selects
// it in the model, which equips an owned, unlocked good. OnUnlockClicked and
// OnUnlockRandomWithReward are for the buttons of the view's layout (ShopViewButton). Hide() gives
// every page and icon back to the pools.
// A category that no inventory has is a content error: it is logged and the view stays as it was.
// Depends on shop_controller.h, shop_showroom_page.h, page_indicator.h, item_preview_drawer.h,
// shop_view_listener.h, scroll_snap_pager.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common_modules/shop/item_preview_drawer.h"
#include "common_modules/shop/page_indicator.h"
#include "common_modules/shop/scroll_snap_pager.h"
#include "common_modules/shop/shop_controller.h"
#include "common_modules/shop/shop_showroom_page.h"
#include "common_modules/shop/shop_view_listener.h"
#include "platform/assets/template.h"
#include "platform/canvas/scroll_view.h"
#include "platform/di/inject.h"
#include "platform/engine/component.h"

namespace palvex {

class ShopView : public pv::Component, public pv::di::Injected<ShopView> {
 public:
  std::shared_ptr<const pv::assets::Template> itemPreviewDrawerTemplate;  // a template with an ItemPreviewDrawer
  pv::Handle<ScrollSnapPager> scrollPager;
  pv::Handle<PageIndicator> pageIndicator;
  std::string defaultShopInventoryCategory;
  pv::Handle<ShopViewListener> shopViewListener;  // may be empty

  void Construct(ShopController& shopController, ShopShowroomPage::ObjectPool& shopShowroomPagePool);
  using InjectMethod = pv::di::Method<&ShopView::Construct>;

  virtual void Show();
  virtual void Hide();
  virtual void OnPageChanged(int page);

  // Rebuilds every page from the goods and selects the dot of the page holding `selectedItem`.
  void FillContentList(const CategorizedGoods& categorizedShopItems, const ShopItemPtr& selectedItem);
  void RecycleShowroomPages();
  // Selects the icon of a good with the same inventory id; nothing when no page holds one.
  void SelectItem(const ShopItemPtr& shopItem);
  void SelectItem(ShopListElement& shopListElement);
  void ShopListElementOnSelectItem(ShopListElement& shopListElement) { SelectItem(shopListElement); }
  // Unlocks the selected good (nothing when none is selected).
  void OnUnlockClicked();
  void OnUnlockRandomWithReward() { Controller().UnlockRandomWithReward(); }
  void OnInventoryCategorySelected(const std::string& inventoryCategoryId);
  void BindShopElementEvents(ShopShowroomPage& page);

  const std::string& ShopInventoryCategory() const { return shopInventoryCategory_; }
  // The unlock category of the page whose dot is selected; -1 when there are no pages.
  int CurrentCategory() const;
  int SelectedPage() const { return pageIndicator ? pageIndicator->SelectedPage() : 0; }
  ShopListElement* selectedShopListElement() const { return selectedShopListElement_.get(); }
  ItemPreviewDrawer* itemPreviewDrawer() const { return itemPreviewDrawer_.get(); }
  // Every page, category after category, in pager order.
  std::vector<ShopShowroomPage*> pages() const;

  void VisitFields(pv::assets::FieldReader& f) {
    f("itemPreviewDrawerTemplate", itemPreviewDrawerTemplate)("scrollPager", scrollPager)("pageIndicator", pageIndicator);
    f("defaultShopInventoryCategory", defaultShopInventoryCategory)("shopViewListener", shopViewListener);
  }

 protected:
  void Awake() override { Create(); }
  void OnDestroy() override { StopFollowingPager(); }

 private:
  // What the view does once, on creation (also from Show(), for a view that starts inactive).
  void Create();
  ShopController& Controller() const;
  void StopFollowingPager();
  // Turns the pager and the dots to the page that holds the icon (a good unlocked elsewhere).
  void ShowPageOf(const ShopListElement& icon);

  bool created_ = false;
  bool open_ = false;  // between a Show() that opened the controller and Hide()
  pv::Handle<ItemPreviewDrawer> itemPreviewDrawer_;
  pv::Handle<pv::canvas::ScrollView> scrollRect_;
  ShopController* shopController_ = nullptr;
  ShopShowroomPage::ObjectPool* shopShowroomPagePool_ = nullptr;
  pv::Handle<ShopListElement> selectedShopListElement_;
  std::vector<std::pair<int, std::vector<pv::Handle<ShopShowroomPage>>>> shopShowroomPages_;
  std::string shopInventoryCategory_;
  pv::ConnectionId pageChanged_ = 0;  // on the pager's selectionPageChanged while open
};

}  // namespace palvex
