// BoxView: the component on each box's scene object; its editor-set `type` is the box's colour.
// One box template per colour carries it (BoxContainer). Depends on the engine core.
#pragma once

#include "game/minigames/sorting/box_type.h"
#include "platform/engine/component.h"

namespace palvex {

class BoxView : public pv::Component {
 public:
  BoxType Type() const { return type; }

  BoxType type = BoxType::None;

  void VisitFields(pv::assets::FieldReader& f) { f("type", type); }
};

}  // namespace palvex
