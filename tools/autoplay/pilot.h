// Pilot: the player's hands on a running mini-game, through the engine's input as a finger on the
// screen, with a person's timing: a reaction time between seeing something and acting on it, a
// thumb that drags a limited distance at a limited speed. Each mini-game's pilot derives from it
// and plays its game to a result (Play); they serve scene tests, end-to-end tests and the autoplay
// of the whole game alike. A pilot looks at the game's objects to see what a player sees on the
// screen (the lit marker, the box on the fork) and never calls the game's handlers itself.
// Depends on the engine core (input, frames) and the mini-game contract.
#pragma once

#include <functional>
#include <string_view>

#include "game/levels/base_mini_game.h"
#include "platform/engine/engine.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace palvex::autoplay {

// What a player's hand can do.
struct Hands {
  double reaction = 0.25;   // seconds from seeing a cue to acting on it
  float thumbReach = 0.15f;  // the longest comfortable drag, as a share of the screen width
  float thumbSpeed = 1.2f;   // screen widths per second while dragging

  // Hands that act at once and reach anywhere, for tests that steer precisely.
  static Hands Instant() { return {.reaction = 0, .thumbReach = 10, .thumbSpeed = 1e6f}; }
};

class Pilot {
 public:
  explicit Pilot(Hands hands = {}) : hands_(hands) {}
  Pilot(pv::Engine& engine, BaseMiniGame& game, Hands hands) : hands_(hands) { Attach(engine, game); }
  virtual ~Pilot();
  Pilot(const Pilot&) = delete;
  Pilot& operator=(const Pilot&) = delete;

  // Takes the controls of this game (lifting the finger from an earlier one first).
  void Attach(pv::Engine& engine, BaseMiniGame& game);
  void Detach();

  // Plays until the game reported its result or `seconds` of game time passed; true when it
  // reported. The finger is lifted at the end.
  bool Play(double seconds);

  // Called at the moments a player would remember ("start", "at_shelf", ...), for screenshots.
  std::function<void(std::string_view moment)> onMoment;
  // Called after every frame the pilot runs, to watch the game as it plays.
  std::function<void()> onFrame;

  bool over() const;  // the game reported, or it is gone
  const Hands& hands() const { return hands_; }
  void SetHands(Hands hands) { hands_ = hands; }

  // Runs frames for this long (while playing: until the game ended or the time is up).
  void Wait(double seconds);
  // Runs frames until `done` holds or `seconds` ran out; true when it held.
  bool RunUntil(const std::function<bool()>& done, double seconds);

 protected:
  // The game's own play; returns when done or when the time is up (check timeUp()).
  virtual void PlayGame() = 0;

  void Frame();
  // Runs frames until `seen` holds, then for the reaction time (the player goes on doing what they
  // did); false when the game ended or the time ran out first.
  bool Notice(const std::function<bool()>& seen);
  void React() { Wait(hands_.reaction); }
  // While playing: the game reported, or the time given to Play ran out. Never outside Play.
  bool timeUp() const;
  void Moment(std::string_view name) {
    if (onMoment) onMoment(name);
  }

  // The finger: down at a point, moved (at once, in one frame), up.
  void FingerDown(pv::Vec2 at);
  void FingerTo(pv::Vec2 at);
  void FingerUp();
  bool fingerDown() const { return down_; }
  pv::Vec2 finger() const { return finger_; }
  // Puts the finger down at `from` (unless it is down) and drags it by `by` pixels at the thumb's
  // speed, frame by frame, whatever each frame's length.
  void Drag(pv::Vec2 from, pv::Vec2 by);
  // A press and a release a frame apart.
  void Tap(pv::Vec2 at);
  float screenWidth();
  // The screen point of a world point through the game's camera.
  pv::Vec2 ScreenPointOf(pv::Vec3 world);

  pv::SceneObject& root();
  pv::Engine& attachedEngine();

 private:
  pv::Engine* engine_ = nullptr;
  pv::Handle<BaseMiniGame> game_;
  Hands hands_;
  bool playing_ = false;
  double deadline_ = 0;
  bool down_ = false;
  pv::Vec2 finger_{0, 0};
};

}  // namespace palvex::autoplay
