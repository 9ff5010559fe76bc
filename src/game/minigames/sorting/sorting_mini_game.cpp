/*
 * Registers the sorting game's component under its class name without the namespace.
 */
#include "game/minigames/sorting/sorting_mini_game.h"

#include "platform/assets/registry.h"

PV_REGISTER_COMPONENT(palvex::SortingMiniGame, "SortingMiniGame");
