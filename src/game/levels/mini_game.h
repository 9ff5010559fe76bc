// IMiniGame: what the level controller and the UI need of a mini-game: its kind, whether a loss
// can be revived, its root object, its last result, and the calls that start it, continue it
// after a revive and hand it the screen presses. Depends on the engine core and the result and
// storage types.
#pragma once

#include <functional>
#include <string>

#include "game/levels/mini_game_result.h"
#include "persistence/mini_game_storage.h"
#include "platform/engine/math.h"

namespace pv {
class SceneObject;
}

namespace palvex {

class IMiniGame {
 public:
  using GameCompleteAction = std::function<void(const MiniGameResult&)>;
  using StepCompleteAction = std::function<void(const std::string& stepName, int stepNumber)>;

  virtual ~IMiniGame() = default;
  // The mini-game's type number, which also prefixes its keys in the profile.
  virtual int Id() const = 0;
  // Whether the game can be continued after a loss.
  virtual bool Revivable() const = 0;
  // The mini-game's root object.
  virtual pv::SceneObject& SceneObject() = 0;
  // The last result, or nullptr before the game ended.
  virtual const MiniGameResult* Result() const = 0;
  virtual MiniGameType Type() const = 0;
  // Begins play at `level`. `onGameComplete` is called once per ending; `stepComplete` whenever a
  // step of the game is done.
  virtual void StartGame(int level, IMiniGameStorage& storage, GameCompleteAction onGameComplete,
                         StepCompleteAction stepComplete) = 0;
  // Resumes play after a loss the player revived; only called when Revivable() is true.
  virtual void ContinueGame() = 0;
  // Every screen release and press while this is the active mini-game, in screen pixels.
  virtual void PointerUp(pv::Vec2 signalPoint) = 0;
  virtual void PointerDown(pv::Vec2 signalPoint) = 0;
};

}  // namespace palvex
