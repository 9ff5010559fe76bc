// ShopListElement: one good's icon on a showroom page. It shows the icon, a lock marker while the
// good is locked and the price of a locked good paid with coins; a tap raises SelectItem, and drags
// that start on it are passed on through its drag events (the page forwards them to the pager, so
// a swipe on an icon turns the page). Icons are pooled: Factory::Create spawns one from the
// scene's pool, Dispose() returns it there.
// Depends on shop_items.h, platform/canvas (image, text), platform/di (memory pool).
#pragma once

#include "common_modules/shop/shop_items.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text_label.h"
#include "platform/di/inject.h"
#include "platform/di/memory_pool.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/pointer_events.h"
#include "platform/engine/scene_object.h"

namespace palvex {

class ShopListElement : public pv::Component, public pv::IPointerClickReceiver, public pv::IDragReceiver {
 public:
  class Pool;
  class Factory;

  pv::Handle<pv::SceneObject> lockState;    // shown while the good is locked
  pv::Handle<pv::SceneObject> priceHolder;  // shown around the price of a locked coins good
  pv::Handle<pv::canvas::TextLabel> cost;
  pv::Handle<pv::SceneObject> selection;    // the highlight
  pv::Handle<pv::canvas::Image> itemIcon;

  pv::Event<const ShopItemPtr&> SelectItem;
  pv::Event<pv::PointerEvent&> OnBeginDragEvent;
  pv::Event<pv::PointerEvent&> OnEndDragEvent;
  pv::Event<pv::PointerEvent&> OnDragEvent;

  const ShopItemPtr& item() const { return item_; }
  // Only a locked good paid with coins shows its price.
  bool ShouldShowPrice() const;
  void Select(bool isSelected);

  void OnPointerClick(pv::PointerEvent& event) override;
  void OnDragBegin(pv::PointerEvent& event) override { OnBeginDragEvent.Raise(event); }
  void OnDragMove(pv::PointerEvent& event) override { OnDragEvent.Raise(event); }
  void OnDragEnd(pv::PointerEvent& event) override { OnEndDragEvent.Raise(event); }

  void OnSpawned(ShopItemPtr item, pv::Transform& parent, Pool& memoryPool);
  void OnDespawned() { memoryPool_ = nullptr; }
  // Leaves its page, drops every handler of its events and goes back to its pool.
  void Dispose();

  void VisitFields(pv::assets::FieldReader& f) {
    f("lockState", lockState)("priceHolder", priceHolder)("cost", cost)("selection", selection)("itemIcon", itemIcon);
  }

 private:
  ShopItemPtr item_;
  Pool* memoryPool_ = nullptr;
};

// The pool of icons; each spawned icon learns its good, its page and this pool.
class ShopListElement::Pool : public pv::di::MemoryPool<ShopListElement, ShopItemPtr, pv::Transform&, ShopListElement::Pool&> {
 public:
  using MemoryPool::MemoryPool;
};

// Makes an icon for a good under a parent, from the pool.
class ShopListElement::Factory {
 public:
  using Inject = pv::di::Ctor<Pool&>;
  explicit Factory(Pool& pool) : pool_(pool) {}
  ShopListElement& Create(const ShopItemPtr& item, pv::Transform& parent) { return pool_.Spawn(item, parent, pool_); }

 private:
  Pool& pool_;
};

}  // namespace palvex
