/*
 * Turns grouped goods into pooled pages of icons and keeps the highlighted icon, preview, page
 * dots and pager in step. Opening goes through the controller, which supplies the goods for a
 * refill; taps travel back from icon to page to view, and from there to the controller and the
 * optional listener. Refills and selection share the list of spawned pages and the handle of the
 * selected icon, so both are reset together when pages are recycled. Injection has to come before
 * showing, and page indexes count through the categories in the order they were filled.
 */
#include "common_modules/shop/shop_view.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/assets/content.h"
#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace palvex {

// Both are kept as plain pointers that the view does not own, so they must outlive it. Until this
// runs, Controller() throws and recycling skips the pool.
void ShopView::Construct(ShopController& shopController, ShopShowroomPage::ObjectPool& shopShowroomPagePool) {
  shopController_ = &shopController;
  shopShowroomPagePool_ = &shopShowroomPagePool;
}

ShopController& ShopView::Controller() const {
  if (!shopController_) throw std::logic_error("ShopView: the view was not injected (no ShopDependencyInstaller in its scope?)");
  return *shopController_;
}

void ShopView::Create() {
  // Awake() and Show() both come here. A second pass would instantiate another drawer and put the
  // chosen category back to the default.
  if (created_) return;
  created_ = true;
  if (itemPreviewDrawerTemplate) {
    pv::assets::InstantiateOptions options;
    options.parent = &transform();
    pv::SceneObject& drawer = engine().GetSubsystem<pv::assets::Content>().Instantiate(*itemPreviewDrawerTemplate, options);
    if (auto* component = drawer.GetComponentInChildren<ItemPreviewDrawer>(true)) itemPreviewDrawer_ = pv::HandleOf(*component);
  }
  if (ScrollSnapPager* pager = scrollPager.get()) {
    if (pv::canvas::ScrollView* view = pager->scrollRect()) scrollRect_ = pv::HandleOf(*view);
  }
  shopInventoryCategory_ = defaultShopInventoryCategory;
}

void ShopView::Show() {
  Create();
  try {
    // Only runtime errors are caught below; the logic errors for a missing injection or pager pass
    // through to the caller.
    Controller().Open(*this);
  } catch (const std::runtime_error& error) {
    // Content names the category; a wrong one must not stop the game.
    pv::log::Error(std::string("ShopView::Show(): ") + error.what());
    Controller().Close();
    return;
  }
  open_ = true;
  sceneObject().SetActive(true);
  // Showing an already open view would otherwise subscribe twice and report each page turn twice.
  StopFollowingPager();
  if (ScrollSnapPager* pager = scrollPager.get()) {
    pageChanged_ = pager->selectionPageChanged.Subscribe([this](int page) { OnPageChanged(page); });
  }
}

void ShopView::StopFollowingPager() {
  // A pager torn down with the view reads empty here and has dropped its handlers itself.
  if (ScrollSnapPager* pager = scrollPager.get(); pager && pageChanged_) pager->selectionPageChanged.Unsubscribe(pageChanged_);
  // Zero means not subscribed, which makes repeated calls harmless.
  pageChanged_ = 0;
}

void ShopView::Hide() {
  // Cleared first, so a category chosen from now on is only remembered and not loaded.
  open_ = false;
  StopFollowingPager();
  RecycleShowroomPages();
  Controller().Close();
  if (ItemPreviewDrawer* drawer = itemPreviewDrawer_.get()) drawer->Invalidate();
  sceneObject().SetActive(false);
}

void ShopView::FillContentList(const CategorizedGoods& categorizedShopItems, const ShopItemPtr& selectedItem) {
  if (ItemPreviewDrawer* drawer = itemPreviewDrawer_.get()) drawer->DrawPreview(selectedItem);
  RecycleShowroomPages();
  ScrollSnapPager* pager = scrollPager.get();
  PageIndicator* indicator = pageIndicator.get();
  if (!pager || !shopShowroomPagePool_) throw std::logic_error("ShopView::FillContentList(): the view has no pager or was not injected");
  int selectedPage = 0;
  int pageCount = 0;
  for (const auto& [groupCategory, goods] : categorizedShopItems.groups()) {
    const auto& category = groupCategory;  // a lambda below captures it, which a binding cannot be in C++20
    // Starting each category without a page forces a new one for its first good. With 6 icons per
    // page, categories of 8 and 3 goods give pages of 6, 2 and 3 icons; if the first good of the
    // second category is selected, pageCount is 3 by then and selectedPage becomes 2.
    ShopShowroomPage* page = nullptr;
    for (const ShopItemPtr& good : goods) {
      // Compares objects, not inventory ids, so selectedItem must be one of the very goods in the
      // groups. If it is null or from another snapshot, nothing is highlighted and the pager goes
      // to page 0.
      bool isSelected = good == selectedItem;
      ShopListElement* icon = page ? page->BoundedAddElement(good, isSelected) : nullptr;
      if (!icon) {
        if (indicator) indicator->AddPage();
        page = &shopShowroomPagePool_->Spawn(*pager);
        BindShopElementEvents(*page);
        icon = page->BoundedAddElement(good, isSelected);
        // A fresh page that refuses its first icon has no capacity; going on would dereference a
        // null icon.
        if (!icon) throw std::logic_error("ShopView::FillContentList(): a showroom page holds no item");
        auto group = std::find_if(shopShowroomPages_.begin(), shopShowroomPages_.end(), [&category = category](const auto& g) { return g.first == category; });
        if (group == shopShowroomPages_.end()) group = shopShowroomPages_.insert(shopShowroomPages_.end(), {category, {}});
        group->second.push_back(pv::HandleOf(*page));
        ++pageCount;
      }
      if (isSelected) {
        selectedShopListElement_ = pv::HandleOf(*icon);
        selectedPage = pageCount - 1;
      }
    }
  }
  if (indicator) indicator->SelectPage(selectedPage);
  // The pager shows the page whose dot is selected, so the dots tell where the player is.
  pager->SetPage(selectedPage);
  if (ShopViewListener* listener = shopViewListener.get()) listener->OnShopInventoryUpdated();
}

void ShopView::RecycleShowroomPages() {
  if (shopShowroomPagePool_) {
    for (auto& [category, pages] : shopShowroomPages_) {
      for (auto& page : pages) {
        // Despawning unbinds the page, which drops the handlers added by BindShopElementEvents, so
        // a reused page does not call the view twice.
        if (page) shopShowroomPagePool_->Despawn(*page);
      }
    }
  }
  if (PageIndicator* indicator = pageIndicator.get()) indicator->Clear();
  shopShowroomPages_.clear();
  // The icons went back to their pool: none of them is the selected one any more.
  selectedShopListElement_ = {};
  if (ScrollSnapPager* pager = scrollPager.get()) pager->RemoveAllChildren(false);
}

// Matches by inventory id because a rebuild of the goods replaces their objects, so the caller's
// pointer may come from an earlier snapshot.
void ShopView::SelectItem(const ShopItemPtr& shopItem) {
  if (!shopItem) return;
  for (const auto& [category, pages] : shopShowroomPages_) {
    if (category != shopItem->CategoryId()) continue;
    for (const auto& page : pages) {
      if (ShopListElement* icon = page ? page->TryGet(*shopItem) : nullptr) {
        SelectItem(*icon);
        return;
      }
    }
  }
}

void ShopView::SelectItem(ShopListElement& shopListElement) {
  // Selecting the current icon again stops here, so neither the controller nor the listener is
  // told twice.
  if (selectedShopListElement_.get() == &shopListElement) return;
  if (ShopListElement* previous = selectedShopListElement_.get()) previous->Select(false);
  selectedShopListElement_ = pv::HandleOf(shopListElement);
  shopListElement.Select(true);
  ShowPageOf(shopListElement);
  if (ItemPreviewDrawer* drawer = itemPreviewDrawer_.get()) drawer->DrawPreview(shopListElement.item());
  Controller().OnItemSelected(shopListElement.item());
  if (ShopViewListener* listener = shopViewListener.get()) listener->OnSelectShopListElement(shopInventoryCategory_, shopListElement);
}

void ShopView::ShowPageOf(const ShopListElement& icon) {
  std::vector<ShopShowroomPage*> all = pages();
  // TryGet() finds by inventory id; comparing the address as well makes sure the page holds this
  // very icon and not another with the same id.
  auto page = std::find_if(all.begin(), all.end(), [&](ShopShowroomPage* p) { return p->TryGet(*icon.item()) == &icon; });
  ScrollSnapPager* pager = scrollPager.get();
  if (page == all.end() || !pager) return;
  int index = int(page - all.begin());
  if (PageIndicator* indicator = pageIndicator.get()) indicator->SelectPage(index);
  pager->SetPage(index);
}

void ShopView::OnUnlockClicked() {
  if (ShopListElement* selected = selectedShopListElement_.get()) Controller().UnlockItem(selected->item());
}

void ShopView::OnInventoryCategorySelected(const std::string& inventoryCategoryId) {
  if (inventoryCategoryId == shopInventoryCategory_) return;
  shopInventoryCategory_ = inventoryCategoryId;
  try {
    // A closed view loads its category when it opens.
    if (open_) Controller().SelectInventoryCategory(inventoryCategoryId);
  } catch (const std::runtime_error& error) {
    pv::log::Error(std::string("ShopView::OnInventoryCategorySelected(): ") + error.what());
    return;
  }
  if (ShopViewListener* listener = shopViewListener.get()) listener->OnInventoryCategorySelected(inventoryCategoryId);
}

void ShopView::OnPageChanged(int page) {
  // The dots follow the pager, so they show where the player is.
  if (PageIndicator* indicator = pageIndicator.get()) indicator->SelectPage(page);
  ShopViewListener* listener = shopViewListener.get();
  if (listener && !shopShowroomPages_.empty()) listener->OnPageChanged(page, CurrentCategory());
}

// Needed after every spawn, because a page loses its handlers when it is despawned. No connection
// ids are kept; the page's own cleanup ends these subscriptions.
void ShopView::BindShopElementEvents(ShopShowroomPage& page) {
  page.SelectItem.Subscribe([this](ShopListElement& icon) { ShopListElementOnSelectItem(icon); });
  // A swipe that starts on an icon pages the pager.
  page.OnBeginDragEvent.Subscribe([this](pv::PointerEvent& e) {
    if (auto* view = scrollRect_.get()) view->OnDragBegin(e);
  });
  page.OnDragEvent.Subscribe([this](pv::PointerEvent& e) {
    if (auto* view = scrollRect_.get()) view->OnDragMove(e);
  });
  page.OnEndDragEvent.Subscribe([this](pv::PointerEvent& e) {
    if (auto* view = scrollRect_.get()) view->OnDragEnd(e);
  });
}

std::vector<ShopShowroomPage*> ShopView::pages() const {
  std::vector<ShopShowroomPage*> all;
  for (const auto& [category, pages] : shopShowroomPages_) {
    for (const auto& page : pages) {
      // Pages already destroyed are skipped, so the positions in the result count live pages only.
      if (page) all.push_back(page.get());
    }
  }
  return all;
}

int ShopView::CurrentCategory() const {
  std::vector<ShopShowroomPage*> all = pages();
  int page = SelectedPage();
  return page >= 0 && page < int(all.size()) ? all[size_t(page)]->CategoryId() : -1;
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::ShopView, "ShopView");
