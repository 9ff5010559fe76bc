// A mini-game that names a UI window by its class: the include check must name this line.
#include "game/levels/mini_game_result.h"
#include "ui/results/win_window.h"
