/*
 * Turns the four startup fields into two results: the colour stack that the controller and the
 * level checks start from, and the cubes to draw. The controller is held through its handle and is
 * not owned here.
 */
#include "game/minigames/sorting/pallet_view.h"

#include "game/minigames/sorting/box_controller.h"
#include "game/minigames/sorting/pallet_controller.h"
#include "platform/assets/registry.h"

namespace palvex {

std::vector<PalletView::PreviewCube> PalletView::Preview() const {
  std::vector<PreviewCube> cubes;
  const float height = BoxController::BoxSize.y;
  std::array<BoxType, 4> startup = StartupBoxes();
  for (int i = 0; i < int(startup.size()); ++i) {
    if (startup[i] == BoxType::None) continue;
    // A cube is placed by its centre, half a height above its slot: 0.275 for box1, 0.275 + 3 ×
    // 0.55 = 1.925 for box4.
    cubes.push_back({{0, height * 0.5f + height * float(i), 0}, BoxController::BoxSize, BoxController::TypeToColor(startup[i])});
  }
  return cubes;
}

sorting::Stack PalletView::StartupStack() const {
  sorting::Stack stack;
  for (BoxType type : StartupBoxes()) {
    if (type == BoxType::None) break;
    stack.push_back(type);
  }
  return stack;
}

void PalletView::SetController(PalletController& controller) { controller_ = controller.handle(); }

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::PalletView, "PalletView");
