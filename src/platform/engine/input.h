// Mouse and touch in one model: the primary pointer (the mouse button or the first touch) with its
// held state, position, movement since the last frame and press or release this frame; every touch
// with its id and phase. The window's event pump and tests feed events; they are queued and applied
// together in the PumpEvents phase, so a whole frame sees one consistent state. A pointer changes
// its held state at most once a frame: a release (or a new press) that arrives in the same frame as
// the press waits for the next frame, so no tap is lost.
// Each frame, in the PointerRouting phase, the primary pointer's events are routed through the
// registered raycasters (pointer_events.h). Does not read SDL: the window module feeds it.
// Screen points are pixels, origin bottom-left, y up.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/pointer_events.h"

namespace pv {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  Vec2 position{0, 0};
  Vec2 delta{0, 0};  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static constexpr int kMousePointerId = -1;

  // Registers the engine hooks that apply the queued events and route the pointer.
  explicit Input(Engine& engine);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Feeding (window pump, tests). Applied at the next PumpEvents phase, in the order fed.
  void FeedMouseMove(Vec2 point);
  // The primary mouse button went down or up at the point.
  void FeedMouseButton(bool pressed, Vec2 point);
  // Began, Moved, Ended or Canceled (Stationary is what a touch that got no event is).
  void FeedTouch(int id, TouchPhase phase, Vec2 point);

  // The primary pointer.
  const PointerState& pointer() const { return pointer_; }
  bool pointerHeld() const { return pointer_.held; }
  bool pointerDown() const { return pointer_.down; }
  bool pointerUp() const { return pointer_.up; }
  Vec2 pointerPosition() const { return pointer_.position; }
  Vec2 pointerDelta() const { return pointer_.delta; }

  // Touches of this frame, in order of beginning; ended and canceled ones are gone next frame.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return int(touches_.size()); }
  // The touch with the id this frame, or nullptr.
  const Touch* FindTouch(int id) const;

  PointerRouter& router() { return router_; }

  // Applies the queued events; runs in PumpEvents after the window pump (hook order kApplyOrder).
  void ApplyQueuedEvents();
  static constexpr int kApplyOrder = 1000;

 private:
  struct Queued {
    int id;  // kMousePointerId for the mouse
    bool move;  // mouse: a move rather than a button change
    bool pressed;
    TouchPhase phase;
    Vec2 point;
  };
  Touch* Find(int id);
  // Applies one event; false when it must wait for the next frame.
  bool Apply(const Queued& event, std::vector<int>& changedThisFrame);
  void UpdatePrimary();

  Engine& engine_;
  int hooks_[2];
  std::vector<Queued> queue_;
  std::vector<Touch> touches_;
  Vec2 mousePosition_{0, 0};
  bool mouseHeld_ = false;
  bool mouseMoved_ = false;  // a mouse event arrived this frame
  bool primaryActive_ = false;  // a press of the primary pointer is in progress
  PointerState pointer_;
  PointerRouter router_;
};

}  // namespace pv
