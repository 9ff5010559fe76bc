// SafeArea: keeps a panel's anchors on the part of the screen clear of notches and rounded
// corners. Each frame it reads the safe area (the device's, or a simulated notched phone) and, when
// it changed, sets the panel's anchors to it; edges whose confirm flag is cleared stay at the
// screen border. On a desktop `Sim` simulates a phone; `isRunInEditor` always simulates its portrait.
// Depends on the canvas (rect transforms, the device's safe area).
#pragma once

#include <array>
#include <cstdint>

#include "platform/assets/fields.h"
#include "platform/canvas/geometry.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace palvex {

class SafeArea : public pv::Component {
 public:
  enum class SimDevice : std::int32_t { None = 0, iPhoneX = 1 };
  // The phone simulated on desktops.
  static inline SimDevice Sim = SimDevice::None;

  // Safe areas of a 1125 x 2436 notched phone, normalised (x, y, width, height): portrait, landscape.
  static constexpr std::array<pv::canvas::Rect, 2> NSA_iPhoneX{{
      {0.f, 102.f / 2436.f, 1.f, 2202.f / 2436.f},
      {132.f / 2436.f, 63.f / 1125.f, 2172.f / 2436.f, 1062.f / 1125.f},
  }};

  pv::Handle<pv::canvas::RectTransform> panel;
  bool isRunInEditor = false;
  bool confirmXmin = true, confirmXmax = true, confirmYmin = true, confirmYmax = true;

  void Refresh();
  // The safe area to apply, in pixels.
  pv::canvas::Rect GetSafeArea() const;
  void ApplySafeArea(const pv::canvas::Rect& r);
  const pv::canvas::Rect& lastApplied() const { return lastSafeArea; }

  void VisitFields(pv::assets::FieldReader& f) {
    f("panel", panel)("isRunInEditor", isRunInEditor)("confirmXmin", confirmXmin)("confirmXmax", confirmXmax);
    f("confirmYmin", confirmYmin)("confirmYmax", confirmYmax);
  }

 protected:
  void Awake() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  pv::Vec2 ScreenSize() const;
  pv::canvas::Rect lastSafeArea;
};

}  // namespace palvex

template <>
struct pv::assets::EnumNames<palvex::SafeArea::SimDevice> {
  static constexpr std::pair<palvex::SafeArea::SimDevice, std::string_view> values[] = {
      {palvex::SafeArea::SimDevice::None, "None"}, {palvex::SafeArea::SimDevice::iPhoneX, "iPhoneX"}};
};
