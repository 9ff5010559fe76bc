// TestCameraView: a marker for placing cameras while building a level. It removes itself as soon
// as it wakes, so it does nothing in play; TestCameraPosition() moves the main camera onto it.
// Depends on the engine core and platform/render (the main camera).
#pragma once

#include "platform/engine/component.h"

namespace palvex {

class TestCameraView : public pv::Component {
 public:
  // Moves the main camera to this object's position and rotation; warns when there is none.
  void TestCameraPosition();

 protected:
  void Awake() override;
};

}  // namespace palvex
