// BaseMiniGame: the component every mini-game derives from, on the root of its template. It keeps
// what StartGame hands over (level, storage, the two callbacks) and leaves play to the subclass:
// StartGame(), ContinueGame(), PointerUp(), PointerDown() and GameType(). When the game ends, the
// subclass reports its result once with ReportResult().
// Editor-set fields: "Camera" (the mini-game's camera, for subclasses that turn screen points into
// the world) and "revivable". Subclasses list their own fields after VisitFields of this class.
// Depends on the engine core, platform/render (Camera) and the mini-game contract.
#pragma once

#include <optional>

#include "game/levels/mini_game.h"
#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/render/camera.h"

namespace palvex {

class BaseMiniGame : public pv::Component, public IMiniGame {
 public:
  int Id() const final { return int(GameType()); }
  bool Revivable() const final { return revivable; }
  pv::SceneObject& SceneObject() final { return sceneObject(); }
  const MiniGameResult* Result() const final { return result_ ? &*result_ : nullptr; }
  MiniGameType Type() const final { return GameType(); }
  // Stores the four arguments, then calls StartGame().
  void StartGame(int level, IMiniGameStorage& storage, GameCompleteAction onGameComplete,
                 StepCompleteAction onStepComplete) final;

  StepCompleteAction OnStepCompleteAction;

  void VisitFields(pv::assets::FieldReader& f) { f("Camera", Camera)("revivable", revivable); }

 protected:
  virtual void StartGame() = 0;
  virtual MiniGameType GameType() const = 0;

  // Stores the result, as one of this game's type, and hands it to OnGameCompleteAction.
  void ReportResult(MiniGameResult result);

  pv::Handle<pv::render::Camera> Camera;
  bool revivable = false;
  int Level = 0;
  // The profile; it outlives every frame in which the mini-game plays.
  IMiniGameStorage* Storage = nullptr;
  GameCompleteAction OnGameCompleteAction;

 private:
  std::optional<MiniGameResult> result_;
};

}  // namespace palvex
