/*
 * Runs one icon's life between pool and page: OnSpawned fills it from its good and puts it under
 * the page, a tap raises that good, and Dispose unhooks the icon and hands it back. The handles to
 * its parts may be empty, so each is tested before use.
 */
#include "common_modules/shop/shop_list_element.h"

#include <string>

#include "platform/assets/registry.h"
#include "platform/engine/transform.h"

namespace palvex {

namespace {
void Show(const pv::Handle<pv::SceneObject>& object, bool shown) {
  if (pv::SceneObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

bool ShopListElement::ShouldShowPrice() const {
  return item_ && item_->IsLocked() && item_->CategoryId() == int(ShopCategory::UnlockForCoins);
}

void ShopListElement::Select(bool isSelected) { Show(selection, isSelected); }

void ShopListElement::OnPointerClick(pv::PointerEvent& event) {
  event.Use();
  SelectItem.Raise(item_);
}

void ShopListElement::OnSpawned(ShopItemPtr item, pv::Transform& parent, Pool& memoryPool) {
  item_ = std::move(item);
  memoryPool_ = &memoryPool;
  transform().SetParent(&parent, false);
  if (pv::canvas::Image* icon = itemIcon.get()) icon->sprite = item_ ? item_->Icon() : nullptr;
  Show(lockState, item_ && item_->IsLocked());
  Show(priceHolder, ShouldShowPrice());
  // The price is whole: an integer written as it is.
  if (pv::canvas::TextLabel* label = cost.get()) label->SetText(item_ ? std::to_string(item_->Cost()) : "");
  // A reused icon may still carry its last highlight, so it starts plain; callers select it after
  // spawning.
  Show(selection, false);
}

void ShopListElement::Dispose() {
  transform().SetParent(nullptr, false);
  SelectItem.Clear();
  OnBeginDragEvent.Clear();
  OnEndDragEvent.Clear();
  OnDragEvent.Clear();
  // memoryPool_ is set in OnSpawned and cleared in OnDespawned, so an icon that is not out of a
  // pool skips this step.
  if (Pool* pool = memoryPool_) pool->Despawn(*this);
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::ShopListElement, "ShopListElement");
