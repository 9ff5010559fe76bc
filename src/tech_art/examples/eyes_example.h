// EyesExample: keeps eye rigs busy. `ball` flies a figure of eight of `size` about its starting
// point, `cycleSeconds` a loop. Each rig is an EyesMovementTest with its handler and movement:
// every `glanceEvery` seconds each of `followers` starts its movement toward the ball again (a
// straight movement glides to where the ball is now); each of `glancers` starts once and goes on
// by itself (a random movement glances about).
// Depends on the engine core and EyesMovementTest.
#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "tech_art/eyes/eyes_movement_test.h"

namespace palvex::tech_art {

class EyesExample : public pv::Component {
 public:
  std::vector<pv::Handle<EyesMovementTest>> followers;
  std::vector<pv::Handle<EyesMovementTest>> glancers;
  pv::Handle<pv::SceneObject> ball;
  pv::Vec2 size{3, 1.5f};
  float cycleSeconds = 6;
  float glanceEvery = 1.2f;

  void VisitFields(pv::assets::FieldReader& f) {
    f("followers", followers)("glancers", glancers)("ball", ball)("size", size)("cycleSeconds", cycleSeconds)("glanceEvery", glanceEvery);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  pv::Vec3 centre_{0};
  double nextGlance_ = 0;
  bool glancing_ = false;
};

}  // namespace palvex::tech_art
