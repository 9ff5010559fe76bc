// ShopViewListener: what a shop view tells about itself (pages turned, categories chosen, goods
// selected, pages refilled). This one writes each to the log; a game derives its own.
// Depends on the engine core.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace palvex {

class ShopListElement;

class ShopViewListener : public pv::Component {
 public:
  virtual void OnPageChanged(int page, int category);
  virtual void OnInventoryCategorySelected(const std::string& categoryInventoryId);
  void OnSelectShopListElement(const std::string& inventoryCategory, const ShopListElement& shopListElement);
  void OnShopInventoryUpdated();

  template <typename F>
  void VisitFields(F&) {}
};

}  // namespace palvex
