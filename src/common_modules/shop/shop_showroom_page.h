// ShopShowroomPage: one page of the showroom, holding at most `ShopConfiguration.maxItemsPerPage`
// icons, laid out in a grid of `columns` cells of `cellSize` with `spacing` between them, centred
// on the page (a page that is not full keeps the full page's grid). It raises SelectItem when one of its icons is tapped and passes drags that start on its
// icons on through its own drag events. Pages are pooled (ObjectPool); a spawned page joins the
// pager as its last page, a despawned one gives its icons back to their pool.
// Depends on shop_list_element.h, shop_settings.h, scroll_snap_pager.h, platform/di.
#pragma once

#include <vector>

#include "common_modules/shop/scroll_snap_pager.h"
#include "common_modules/shop/shop_list_element.h"
#include "common_modules/shop/shop_settings.h"
#include "platform/di/inject.h"
#include "platform/di/memory_pool.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace palvex {

class ShopShowroomPage : public pv::Component, public pv::di::Injected<ShopShowroomPage> {
 public:
  class ObjectPool;

  void Construct(ShopListElement::Factory& shopListElementPool, const ShopConfiguration& configuration);
  using InjectMethod = pv::di::Method<&ShopShowroomPage::Construct>;

  pv::Event<ShopListElement&> SelectItem;
  pv::Event<pv::PointerEvent&> OnBeginDragEvent;
  pv::Event<pv::PointerEvent&> OnDragEvent;
  pv::Event<pv::PointerEvent&> OnEndDragEvent;

  // The unlock category of the first icon's good; -1 for an empty page.
  int CategoryId() const;
  int maxElementsPerPage() const { return maxElementsPerPage_; }
  const std::vector<pv::Handle<ShopListElement>>& shopItemViews() const { return shopItemViews_; }

  // Adds an icon for the good, highlighted when `isSelected`.
  ShopListElement& AddElement(const ShopItemPtr& item, bool isSelected);
  // AddElement while the page has room; null when it is full.
  ShopListElement* BoundedAddElement(const ShopItemPtr& item, bool isSelected);
  // The icon of a good with the same inventory id, or null.
  ShopListElement* TryGet(const IShopItem& item) const;
  // Gives every icon back to its pool, hides the page and drops every handler of its events.
  void Unbind();

  void OnSpawned(ScrollSnapPager& pager) { Reinitialize(pager); }
  void OnDespawned() { Unbind(); }

  int columns = 3;
  pv::Vec2 cellSize{240, 240};
  pv::Vec2 spacing{40, 40};

  void VisitFields(pv::assets::FieldReader& f) { f("columns", columns)("cellSize", cellSize)("spacing", spacing); }

 private:
  void Reinitialize(ScrollSnapPager& pager);
  void BindShopElementEvents(ShopListElement& icon);
  // Places the icon in the grid cell of the given index.
  void PlaceInGrid(ShopListElement& icon, int index) const;

  std::vector<pv::Handle<ShopListElement>> shopItemViews_;
  ShopListElement::Factory* shopListElementPool_ = nullptr;
  int maxElementsPerPage_ = 0;
};

// Pages spawned into a pager; free ones wait under the pool holder ("object_pool_go").
class ShopShowroomPage::ObjectPool : public pv::di::MemoryPool<ShopShowroomPage, ScrollSnapPager&> {
 public:
  using MemoryPool::MemoryPool;
};

}  // namespace palvex
