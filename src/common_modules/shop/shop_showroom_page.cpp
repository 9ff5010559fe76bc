/*
 * Fills a page with pooled icons, places them in a fixed grid and relays their events as its own.
 * Construct has to run before icons are added, since it supplies the factory and the capacity.
 * Unbind returns the icons and drops the page's handlers, so users of a page subscribe again after
 * each spawn.
 */
#include "common_modules/shop/shop_showroom_page.h"

#include <algorithm>
#include <stdexcept>

#include "platform/assets/registry.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/scene_object.h"

namespace palvex {

void ShopShowroomPage::Construct(ShopListElement::Factory& shopListElementPool, const ShopConfiguration& configuration) {
  shopListElementPool_ = &shopListElementPool;
  maxElementsPerPage_ = configuration.maxItemsPerPage;
}

// ShopView starts a new page for each category, so the first living icon speaks for the whole
// page.
int ShopShowroomPage::CategoryId() const {
  for (const auto& icon : shopItemViews_) {
    if (icon && icon->item()) return icon->item()->CategoryId();
  }
  return -1;
}

ShopListElement& ShopShowroomPage::AddElement(const ShopItemPtr& item, bool isSelected) {
  if (!shopListElementPool_) throw std::logic_error("ShopShowroomPage::AddElement(): the page was not injected");
  ShopListElement& icon = shopListElementPool_->Create(item, transform());
  // Has to follow Create, because spawning switches the highlight off.
  icon.Select(isSelected);
  // The count before push_back is the icon's cell, so the first icon gets index 0.
  PlaceInGrid(icon, int(shopItemViews_.size()));
  BindShopElementEvents(icon);
  shopItemViews_.push_back(pv::HandleOf(icon));
  return icon;
}

ShopListElement* ShopShowroomPage::BoundedAddElement(const ShopItemPtr& item, bool isSelected) {
  if (int(shopItemViews_.size()) >= maxElementsPerPage_) return nullptr;
  return &AddElement(item, isSelected);
}

// Matching by id lets a good from an older snapshot still find its icon.
ShopListElement* ShopShowroomPage::TryGet(const IShopItem& item) const {
  for (const auto& icon : shopItemViews_) {
    if (icon && icon->item() && icon->item()->InventoryId() == item.InventoryId()) return icon.get();
  }
  return nullptr;
}

void ShopShowroomPage::PlaceInGrid(ShopListElement& icon, int index) const {
  // Keeps the divisions below from dividing by 0.
  int perRow = std::max(1, columns);
  // Rounds up, so 7 icons in 3 columns take 3 rows. With 6 icons, 3 columns and a step of 280 both
  // ways there are 2 rows: index 0 lies at (-280, 140) and index 5 at (280, -140).
  int rows = std::max(1, (maxElementsPerPage_ + perRow - 1) / perRow);
  pv::Vec2 step = cellSize + spacing;
  pv::canvas::RectTransform& rect = pv::canvas::RectOf(icon.sceneObject());
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(cellSize);
  rect.SetAnchoredPosition({(float(index % perRow) - float(perRow - 1) / 2) * step.x,
                            (float(rows - 1) / 2 - float(index / perRow)) * step.y});
}

void ShopShowroomPage::BindShopElementEvents(ShopListElement& icon) {
  pv::Handle<ShopListElement> handle = pv::HandleOf(icon);
  // The icon's Dispose clears these handlers, so an icon taken from the pool again is not bound
  // twice.
  icon.SelectItem.Subscribe([this, handle](const ShopItemPtr&) {
    if (ShopListElement* tapped = handle.get()) SelectItem.Raise(*tapped);
  });
  icon.OnBeginDragEvent.Subscribe([this](pv::PointerEvent& e) { OnBeginDragEvent.Raise(e); });
  icon.OnDragEvent.Subscribe([this](pv::PointerEvent& e) { OnDragEvent.Raise(e); });
  icon.OnEndDragEvent.Subscribe([this](pv::PointerEvent& e) { OnEndDragEvent.Raise(e); });
}

void ShopShowroomPage::Unbind() {
  // The list is emptied before the icons are disposed, so a call reaching the page meanwhile finds
  // no half-returned icon.
  std::vector<pv::Handle<ShopListElement>> icons = std::move(shopItemViews_);
  shopItemViews_.clear();
  for (auto& icon : icons) {
    if (icon) icon->Dispose();
  }
  sceneObject().SetActive(false);
  SelectItem.Clear();
  OnBeginDragEvent.Clear();
  OnDragEvent.Clear();
  OnEndDragEvent.Clear();
}

void ShopShowroomPage::Reinitialize(ScrollSnapPager& pager) {
  pager.AddChild(sceneObject(), false);
  // Unbind switched the object off when the page was last despawned.
  sceneObject().SetActive(true);
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::ShopShowroomPage, "ShopShowroomPage");
