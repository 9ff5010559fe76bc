#include "platform/engine/pointer_events.h"

#include <algorithm>

#include "platform/engine/scene_object.h"

namespace pv {

namespace {

// The first object from `start` up through its parents with an active and enabled handler of type H.
template <typename H>
SceneObject* FindHandler(SceneObject* start) {
  for (SceneObject* o = start; o; o = o->parent()) {
    for (auto& c : o->components()) {
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
    }
  }
  return nullptr;
}

// Calls every active and enabled handler of type H on the object (a handler may destroy things).
template <typename H>
void Send(SceneObject* target, PointerEventData& data, void (H::*method)(PointerEventData&)) {
  if (!target) return;
  std::vector<Handle<Component>> handlers;
  for (auto& c : target->components()) {
    if (dynamic_cast<H*>(c.get())) handlers.push_back(c->handle());
  }
  for (auto& handle : handlers) {
    Component* c = handle.get();
    if (c && c->isActiveAndEnabled()) (dynamic_cast<H*>(c)->*method)(data);
  }
}

}  // namespace

void PointerRouter::AddRaycaster(IPointerRaycaster& raycaster, int priority) {
  auto at = std::find_if(raycasters_.begin(), raycasters_.end(), [&](const Entry& e) { return e.priority < priority; });
  raycasters_.insert(at, Entry{&raycaster, priority});
}

void PointerRouter::RemoveRaycaster(IPointerRaycaster& raycaster) {
  std::erase_if(raycasters_, [&](const Entry& e) { return e.raycaster == &raycaster; });
}

SceneObject* PointerRouter::Raycast(Vec2 screenPoint) const {
  for (const Entry& e : raycasters_) {
    if (SceneObject* hit = e.raycaster->Raycast(screenPoint)) return hit;
  }
  return nullptr;
}

void PointerRouter::Route(const PointerState& pointer) {
  data_.pointerId = pointer.id;
  data_.position = pointer.position;
  data_.delta = pointer.delta;
  data_.used = false;

  if (pointer.down) {
    SceneObject* hit = Raycast(pointer.position);
    data_.pressPosition = pointer.position;
    data_.dragging = false;
    pressing_ = true;
    SceneObject* press = FindHandler<IPointerDownHandler>(hit);
    SceneObject* click = FindHandler<IPointerClickHandler>(hit);
    // A click handler without a down handler still takes the press, so its release reaches it.
    data_.pressed = press ? press->handle() : click ? click->handle() : Handle<SceneObject>();
    clickTarget_ = click ? click->handle() : Handle<SceneObject>();
    SceneObject* drag = FindHandler<IDragHandler>(hit);
    dragTarget_ = drag ? drag->handle() : Handle<SceneObject>();
    Send<IPointerDownHandler>(press, data_, &IPointerDownHandler::OnPointerDown);
    return;
  }
  if (!pressing_) return;

  if (pointer.held) {
    if (!data_.dragging && dragTarget_ && glm::length(pointer.position - data_.pressPosition) >= dragThreshold) {
      data_.dragging = true;
      Send<IBeginDragHandler>(dragTarget_.get(), data_, &IBeginDragHandler::OnBeginDrag);
    }
    if (data_.dragging && pointer.delta != Vec2(0, 0)) Send<IDragHandler>(dragTarget_.get(), data_, &IDragHandler::OnDrag);
    return;
  }

  if (pointer.up) {
    pressing_ = false;
    Send<IPointerUpHandler>(data_.pressed.get(), data_, &IPointerUpHandler::OnPointerUp);
    if (!data_.dragging && clickTarget_) {
      SceneObject* under = FindHandler<IPointerClickHandler>(Raycast(pointer.position));
      if (under && under == clickTarget_.get()) Send<IPointerClickHandler>(under, data_, &IPointerClickHandler::OnPointerClick);
    }
    if (data_.dragging) Send<IEndDragHandler>(dragTarget_.get(), data_, &IEndDragHandler::OnEndDrag);
    data_.pressed.reset();
    clickTarget_.reset();
    dragTarget_.reset();
  }
}

}  // namespace pv
