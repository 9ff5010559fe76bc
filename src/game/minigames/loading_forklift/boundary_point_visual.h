// BoundaryPointVisual: the line on the floor where the rack's entry zone begins. While the fork is
// inside the zone the line shows enabledColor and its texture scrolls ("_MainTexScrollSpeed" =
// (0, speed, 0, 0)); outside it shows disabledColor, stands still and shows the hint object `text`.
// It follows ForkInZoneSignal. `lineMaterial` names the line's renderer, whose own material it
// changes. Depends on the engine core, platform/render and platform/di.
#pragma once

#include "game/minigames/loading_forklift/loading_forklift_signals.h"
#include "platform/assets/fields.h"
#include "platform/di/inject.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/render/mesh_renderer.h"

namespace palvex {

class BoundaryPointVisual : public pv::Component, public pv::di::Injected<BoundaryPointVisual> {
 public:
  static constexpr const char* kScrollSpeed = "_MainTexScrollSpeed";

  // Starts outside: disabledColor, no scrolling.
  void Init(pv::di::SignalBus& signalBus);
  using InjectMethod = pv::di::Method<&BoundaryPointVisual::Init>;

  void SetView(bool inZone);

  pv::Handle<pv::render::MeshRenderer> lineMaterial;
  pv::Color enabledColor{0, 1, 0, 1};
  pv::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  float speed = 0.7f;
  pv::Handle<pv::SceneObject> text;

  void VisitFields(pv::assets::FieldReader& f) {
    f("lineMaterial", lineMaterial)("enabledColor", enabledColor)("disabledColor", disabledColor)("speed", speed)("text", text);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Paint(const pv::Color& color, float scrollSpeed);

  pv::Handle<pv::di::SignalBus> signalBus_;  // the mini-game scope's; it ends before its objects at shutdown
  pv::di::SignalSubscription forkInZone_;
};

}  // namespace palvex
