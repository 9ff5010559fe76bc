/*
 * Turns the arrow to a given yaw with pitch and roll at zero, or does nothing without an arrow.
 */
#include "game/minigames/driver/loader_navigator.h"

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"

namespace palvex::driver {

void LoaderNavigator::Angle(float angle) {
  if (arrow) arrow->transform().SetLocalEulerAngles({0, angle, 0});
}

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::LoaderNavigator, "LoaderNavigator");
