// PalletView: the component on each pallet of a sorting level. Its editor-set fields are the
// pallet's number in the level (`id`) and its startup boxes, `box1` at the bottom to `box4`; its
// scene object carries a collider, since taps find pallets by a ray cast. The PalletController
// that drives it registers itself here.
// Preview() lists the cubes an editor or a debug view draws for the startup boxes.
// Depends on the engine core, BoxType and BoxController (box size, preview colours).
#pragma once

#include <array>
#include <vector>

#include "game/minigames/sorting/box_type.h"
#include "game/minigames/sorting/sorting_rules.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace palvex {

class PalletController;

class PalletView : public pv::Component {
 public:
  struct PreviewCube {
    pv::Vec3 center;  // in the pallet's own space
    pv::Vec3 size;
    pv::Color color;
  };

  int ID() const { return id; }
  // box1, box2, box3, box4: bottom first.
  std::array<BoxType, 4> StartupBoxes() const { return {box1, box2, box3, box4}; }
  // The stack the level starts with: the startup boxes from the bottom up to the first None
  // (boxes above a gap are ignored).
  sorting::Stack StartupStack() const;
  // Every startup box that is not None, each in its own place (later boxes after a gap too).
  std::vector<PreviewCube> Preview() const;

  PalletController* Controller() const { return controller_.get(); }
  void SetController(PalletController& controller);

  int id = 0;
  BoxType box4 = BoxType::None;
  BoxType box3 = BoxType::None;
  BoxType box2 = BoxType::None;
  BoxType box1 = BoxType::None;

  void VisitFields(pv::assets::FieldReader& f) { f("id", id)("box4", box4)("box3", box3)("box2", box2)("box1", box1); }

 private:
  pv::Handle<PalletController> controller_;
};

}  // namespace palvex
