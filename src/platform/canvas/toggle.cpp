/*
 * Keeps a toggle's state, its checkmark and its group in step. A click passes the interactable and
 * group checks, then goes to Set, which stores the state, shows it, turns the group's other
 * toggles off and raises `changed` last. Groups and toggles refer to each other by handles;
 * enabling joins the group and disabling leaves its list.
 */
#include "platform/canvas/toggle.h"

#include <algorithm>

namespace pv::canvas {

void Toggle::OnEnable() {
  // A group set from content joins here.
  if (ToggleGroup* g = group_.get()) {
    group_.reset();
    SetGroup(g);
  }
  ShowState();
}

void Toggle::OnDisable() {
  Pressable::OnDisable();
  // group_ itself stays set, so OnEnable can join the same group again.
  if (ToggleGroup* g = group_.get()) std::erase_if(g->toggles_, [this](const Handle<Toggle>& h) { return !h || h.get() == this; });
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) std::erase_if(old->toggles_, [this](const Handle<Toggle>& h) { return !h || h.get() == this; });
  group_ = group ? HandleOf(*group) : Handle<ToggleGroup>();
  if (!group) return;
  group->toggles_.push_back(HandleOf(*this));
  if (isOn_) group->NotifyOn(*this);
}

void Toggle::OnPointerClick(PointerEvent&) {
  if (!IsInteractable()) return;
  ToggleGroup* g = group_.get();
  if (isOn_ && g && !g->allowNone) return;
  SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowState();
  if (on) {
    if (ToggleGroup* g = group_.get()) g->NotifyOn(*this);
  }
  if (notify) changed.Raise(on);
}

void Toggle::ShowState() {
  if (Graphic* mark = checkmark.get()) mark->SetEnabled(isOn_);
}

void ToggleGroup::NotifyOn(Toggle& toggle) {
  // toggles() returns a copy, so a `changed` listener that alters the group's list does not
  // disturb this loop.
  for (Toggle* other : toggles()) {
    if (other != &toggle) other->SetIsOn(false);
  }
}

bool ToggleGroup::AnyOn() const {
  auto list = toggles();
  return std::any_of(list.begin(), list.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (auto& h : toggles_) {
    if (Toggle* t = h.get()) out.push_back(t);
  }
  return out;
}

void ToggleGroup::SetAllOff() {
  for (Toggle* t : toggles()) t->SetIsOn(false);
}

}  // namespace pv::canvas
