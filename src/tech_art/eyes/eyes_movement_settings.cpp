/*
 * Registers EyesMovementSettings by name as a settings type.
 */
#include "tech_art/eyes/eyes_movement_settings.h"

#include "platform/assets/registry.h"

PV_REGISTER_SETTINGS(palvex::tech_art::EyesMovementSettings, "EyesMovementSettings");
