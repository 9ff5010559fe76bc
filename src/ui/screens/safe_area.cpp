/*
 * Compares the current safe area with the last one applied and converts a changed one from pixels
 * to anchor fractions. The source is picked in a fixed order: the forced portrait phone, the
 * desktop simulation, then the canvas system.
 */
#include "ui/screens/safe_area.h"

#include "platform/assets/registry.h"
#include "platform/canvas/canvas_system.h"
#include "platform/engine/engine.h"

namespace palvex {

PV_REGISTER_COMPONENT(SafeArea, "SafeArea");

namespace {
// On a 1125 x 2436 screen the portrait entry gives y 102 and height 2202, so the area ends at
// 2304.
pv::canvas::Rect Scaled(const pv::canvas::Rect& normalised, pv::Vec2 screen) {
  return {screen.x * normalised.x, screen.y * normalised.y, screen.x * normalised.width, screen.y * normalised.height};
}
}  // namespace

pv::Vec2 SafeArea::ScreenSize() const { return pv::canvas::CanvasSystem::Of(engine()).screenSize(); }

void SafeArea::Refresh() {
  pv::canvas::Rect safeArea = GetSafeArea();
  if (!(safeArea == lastSafeArea)) ApplySafeArea(safeArea);
}

pv::canvas::Rect SafeArea::GetSafeArea() const {
  pv::Vec2 screen = ScreenSize();
  if (isRunInEditor) return Scaled(NSA_iPhoneX[0], screen);
  // A desktop stands in for the editor: it may simulate a phone.
  if (!engine().device().isMobile() && Sim == SimDevice::iPhoneX) {
    // A square screen counts as landscape.
    return Scaled(NSA_iPhoneX[screen.y > screen.x ? 0 : 1], screen);
  }
  return pv::canvas::CanvasSystem::Of(engine()).safeArea();
}

void SafeArea::ApplySafeArea(const pv::canvas::Rect& r) {
  lastSafeArea = r;
  pv::Vec2 screen = ScreenSize();
  pv::Vec2 min{0, 0};
  pv::Vec2 max = screen;
  if (confirmYmax) max.y = r.y + r.height;
  if (confirmYmin) min.y = r.y;
  if (confirmXmax) max.x = r.x + r.width;
  if (confirmXmin) min.x = r.x;
  // Anchors are fractions of the screen: 102 and 2304 of 2436 become about 0.042 and 0.946. The
  // size check prevents division by zero.
  if (panel && screen.x > 0 && screen.y > 0) panel->SetAnchors(min / screen, max / screen);
}

}  // namespace palvex
