/*
 * Registers BoxView with the name that BoxContainer::TypeOf looks for in templates.
 */
#include "game/minigames/sorting/box_view.h"

#include "platform/assets/registry.h"

PV_REGISTER_COMPONENT(palvex::BoxView, "BoxView");
