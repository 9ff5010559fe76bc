// A module that reaches into the game: the include check must name this line.
#pragma once

#include "game/levels/level_controller.h"
#include "platform/engine/scene_object.h"
