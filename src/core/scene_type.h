// The scenes loaded by name. The scene of each type bears exactly the enumerator's name. The splash
// scene is not among them: it is the build's first scene and nothing loads it by name.
#pragma once

#include <cstdint>

namespace palvex {

enum class SceneType : std::int32_t { Loading = 0, Game = 1, Ui = 2 };

}  // namespace palvex
