/*
 * Flies the ball and tells the eye rigs when to start moving. The ball moves first in each update,
 * so rigs that target it start toward this frame's position.
 */
#include "tech_art/examples/eyes_example.h"

#include <cmath>
#include <numbers>

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace palvex::tech_art {

void EyesExample::Start() {
  if (ball) centre_ = ball->transform().position();
  // The rigs start their movements from the first update, once every rig has initialised its own.
  nextGlance_ = engine().time().time;
}

void EyesExample::Update() {
  double now = engine().time().time;
  if (ball && cycleSeconds > 0) {
    float phase = float(now / cycleSeconds * 2 * std::numbers::pi);
    // Doubling the frequency of y makes the eight: a quarter of the way round, x is at its full
    // size while y is back at 0.
    ball->transform().SetPosition(centre_ + pv::Vec3(std::sin(phase) * size.x, std::sin(2 * phase) * size.y, 0));
  }
  if (!glancing_) {
    for (auto& rig : glancers) {
      if (rig) rig->StartTowardTarget();
    }
    glancing_ = true;
  }
  if (now < nextGlance_) return;
  for (auto& rig : followers) {
    if (rig) rig->StartTowardTarget();
  }
  // The floor of 0.1 seconds keeps a zero or negative interval from restarting the followers on
  // every frame.
  nextGlance_ = now + std::max(glanceEvery, 0.1f);
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::EyesExample, "EyesExample");
