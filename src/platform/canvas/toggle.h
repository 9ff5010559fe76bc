// A toggle: a control that is on or off, flipped by a click while interactable, showing its
// `checkmark` graphic while on; and a toggle group, in which turning one toggle on turns the others
// off (and, unless the group allows none, a click does not turn off the toggle that is on).
// Depends on Pressable.
#pragma once

#include <vector>

#include "platform/canvas/pressable.h"
#include "platform/engine/event.h"

namespace pv::canvas {

class ToggleGroup;

class Toggle : public Pressable, public IPointerClickReceiver {
 public:
  Handle<Graphic> checkmark;  // enabled while on
  Event<bool> changed;        // the new state, after it changed

  bool isOn() const { return isOn_; }
  // Sets the state; raises `changed` when it changed. Turning on switches the group's others off.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_.get(); }
  // Joins the group (nullptr: none); leaves the previous one.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEvent& event) override;

  template <typename F>
  void VisitFields(F& f) {
    Pressable::VisitFields(f);
    f("isOn", isOn_)("checkmark", checkmark)("group", group_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowState();
  bool isOn_ = false;
  Handle<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  bool allowNone = false;  // a click may turn off the toggle that is on

  // Turns every other toggle of the group off (each raising `changed`); the toggle itself is left
  // as it is.
  void NotifyOn(Toggle& toggle);
  bool AnyOn() const;
  std::vector<Toggle*> toggles() const;
  void SetAllOff();

  template <typename F>
  void VisitFields(F& f) {
    f("allowNone", allowNone);
  }

 private:
  friend class Toggle;
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace pv::canvas
