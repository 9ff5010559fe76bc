/*
 * Switches the line's colour, scrolling and hint on zone signals received while enabled. Init
 * paints the outside look but leaves the hint object as it is until the first signal.
 */
#include "game/minigames/loading_forklift/boundary_point_visual.h"

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"

namespace palvex {

PV_REGISTER_COMPONENT(BoundaryPointVisual, "BoundaryPointVisual");

void BoundaryPointVisual::Init(pv::di::SignalBus& signalBus) {
  signalBus_ = signalBus.handle();
  Paint(disabledColor, 0);
}

void BoundaryPointVisual::OnEnable() {
  if (signalBus_) forkInZone_ = signalBus_->Subscribe<ForkInZoneSignal>([this](const ForkInZoneSignal& s) { SetView(s.IsEntered); });
}

void BoundaryPointVisual::OnDisable() {
  if (signalBus_) signalBus_->Unsubscribe(forkInZone_);
}

void BoundaryPointVisual::SetView(bool inZone) {
  Paint(inZone ? enabledColor : disabledColor, inZone ? speed : 0);
  if (text) text->SetActive(!inZone);
}

void BoundaryPointVisual::Paint(const pv::Color& color, float scrollSpeed) {
  // Without a renderer or material the painting is skipped, yet SetView still switches the hint.
  if (!lineMaterial || !lineMaterial->material()) return;
  pv::render::Material& material = *lineMaterial->material();
  material.SetColor(color);
  material.SetVector(kScrollSpeed, {0, scrollSpeed, 0, 0});
}

}  // namespace palvex
