#include "platform/engine/pointer_events.h"

#include <algorithm>

#include "platform/engine/scene_object.h"

namespace pv {

namespace {

// The first object from `start` up through its parents with an active and enabled receiver of type H.
template <typename H>
SceneObject* FindReceiver(SceneObject* start) {
  for (SceneObject* o = start; o; o = o->parent()) {
    for (auto& c : o->components()) {
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
    }
  }
  return nullptr;
}

// Calls every active and enabled receiver of type H on the object (a receiver may destroy things).
template <typename H>
void Send(SceneObject* target, PointerEvent& data, void (H::*method)(PointerEvent&)) {
  if (!target) return;
  std::vector<Handle<Component>> receivers;
  for (auto& c : target->components()) {
    if (dynamic_cast<H*>(c.get())) receivers.push_back(c->handle());
  }
  for (auto& handle : receivers) {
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
  event_.pointerId = pointer.id;
  event_.position = pointer.position;
  event_.delta = pointer.delta;
  event_.used = false;

  if (pointer.down) {
    SceneObject* hit = Raycast(pointer.position);
    event_.pressPosition = pointer.position;
    event_.dragging = false;
    pressing_ = true;
    SceneObject* press = FindReceiver<IPointerDownReceiver>(hit);
    SceneObject* click = FindReceiver<IPointerClickReceiver>(hit);
    // A click receiver without a down receiver still takes the press, so its release reaches it.
    event_.pressed = press ? press->handle() : click ? click->handle() : Handle<SceneObject>();
    clickTarget_ = click ? click->handle() : Handle<SceneObject>();
    SceneObject* drag = FindReceiver<IDragReceiver>(hit);
    dragTarget_ = drag ? drag->handle() : Handle<SceneObject>();
    Send<IPointerDownReceiver>(press, event_, &IPointerDownReceiver::OnPointerDown);
    return;
  }
  if (!pressing_) return;

  if (pointer.held) {
    if (!event_.dragging && dragTarget_ && glm::length(pointer.position - event_.pressPosition) >= dragThreshold) {
      event_.dragging = true;
      // A drag taken by another object (a scroll view around a button) ends the press at once.
      if (event_.pressed && !event_.pressed.SameTarget(dragTarget_)) {
        Send<IPointerUpReceiver>(event_.pressed.get(), event_, &IPointerUpReceiver::OnPointerUp);
        event_.pressed.reset();
      }
      Send<IDragReceiver>(dragTarget_.get(), event_, &IDragReceiver::OnDragBegin);
    }
    if (event_.dragging && pointer.delta != Vec2(0, 0)) Send<IDragReceiver>(dragTarget_.get(), event_, &IDragReceiver::OnDragMove);
    return;
  }

  if (pointer.up) {
    pressing_ = false;
    Send<IPointerUpReceiver>(event_.pressed.get(), event_, &IPointerUpReceiver::OnPointerUp);
    if (!event_.dragging && clickTarget_) {
      SceneObject* under = FindReceiver<IPointerClickReceiver>(Raycast(pointer.position));
      if (under && under == clickTarget_.get()) Send<IPointerClickReceiver>(under, event_, &IPointerClickReceiver::OnPointerClick);
    }
    if (event_.dragging) Send<IDragReceiver>(dragTarget_.get(), event_, &IDragReceiver::OnDragEnd);
    event_.pressed.reset();
    clickTarget_.reset();
    dragTarget_.reset();
  }
}

}  // namespace pv
