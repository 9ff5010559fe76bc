// PersistentSceneObject: marks its object (the root of its hierarchy) to survive scene loads.
// Depends on the engine core.
#pragma once

#include "platform/engine/component.h"

namespace palvex {

class PersistentSceneObject : public pv::Component {
 protected:
  void Awake() override;
};

}  // namespace palvex
