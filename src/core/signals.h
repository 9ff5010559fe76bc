// The four signals that cross scopes, declared once on the project scope's bus (ProjectMonoInstaller)
// so the game scene, the UI scene and the mini-games share them. Each is immutable: its fields are
// set by its constructor. All four are fired with TryFire. Depends on the engine's math.
#pragma once

#include <string>

#include "platform/engine/math.h"

namespace palvex {

// A level has just started (after the mini-game's start).
struct MiniGameStartSignal {
  explicit MiniGameStartSignal(int levelNumber) : LevelNumber(levelNumber) {}
  const int LevelNumber;
};

// The mini-game reported its result: the name of the result window the game screen opens
// (ResultWindowName in game/levels/mini_game_result.h).
struct MiniGameFinishSignal {
  explicit MiniGameFinishSignal(std::string resultWindow) : ResultWindow(std::move(resultWindow)) {}
  const std::string ResultWindow;
};

// A press on the game screen, in screen pixels.
struct PointerDownScreenSignal {
  explicit PointerDownScreenSignal(pv::Vec2 point) : Point(point) {}
  const pv::Vec2 Point;
};

// A release on the game screen, in screen pixels.
struct PointerUpScreenSignal {
  explicit PointerUpScreenSignal(pv::Vec2 point) : Point(point) {}
  const pv::Vec2 Point;
};

}  // namespace palvex
