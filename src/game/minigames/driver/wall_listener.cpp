/*
 * Restarts the countdown behind CloseToWall() on each contact with a collider of the wall layer,
 * whose number Awake looks up; other colliders leave a running countdown as it is.
 */
#include "game/minigames/driver/wall_listener.h"

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace palvex::driver {

void WallListener::Awake() { wallLayer_ = pv::physics::Attach(engine()).layers().NameToLayer("Wall"); }

void WallListener::OnTriggerStay(pv::physics::Collider& other) {
  if (other.sceneObject().layer() == wallLayer_) closeToWallIterator.Restart(kFramesAfterContact);
}

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::WallListener, "WallListener");
