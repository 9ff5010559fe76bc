/*
 * Gives the base mini-game its lookup of window controller types by name, and registers the
 * component.
 */
#include "game/minigames/sorting/sorting_mini_game.h"

#include "platform/assets/registry.h"
#include "ui/windows/window_controllers_factory.h"

namespace palvex {

SortingMiniGame::SortingMiniGame() : MediatorMiniGame(&WindowControllerTypes::FindByName) {}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::SortingMiniGame, "SortingMiniGame");
