/*
 * Turns fed mouse and touch events into one state per frame. The Feed methods only append to the
 * queue; ApplyQueuedEvents ages the touches of the last frame, lets Apply take or postpone each
 * event, and ends with UpdatePrimary, which derives the primary pointer from the result. The
 * router then reads that pointer in the later hook.
 */
#include "platform/engine/input.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace pv {

Input::Input(Engine& engine) : engine_(engine) {
  hooks_[0] = engine_.AddHook(FramePhase::PumpEvents, [this] { ApplyQueuedEvents(); }, kApplyOrder);
  hooks_[1] = engine_.AddHook(FramePhase::PointerRouting, [this] { router_.Route(pointer_); });
}

Input::~Input() {
  // The hooks capture this, so they must be gone before the object is; the engine has to outlive
  // the input.
  for (int id : hooks_) engine_.RemoveHook(id);
}

void Input::FeedMouseMove(Vec2 point) { queue_.push_back({kMousePointerId, true, false, TouchPhase::Moved, point}); }

void Input::FeedMouseButton(bool pressed, Vec2 point) {
  queue_.push_back({kMousePointerId, false, pressed, TouchPhase::Moved, point});
}

void Input::FeedTouch(int id, TouchPhase phase, Vec2 point) { queue_.push_back({id, false, false, phase, point}); }

const Touch* Input::FindTouch(int id) const {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
  return it == touches_.end() ? nullptr : &*it;
}

Touch* Input::Find(int id) { return const_cast<Touch*>(std::as_const(*this).FindTouch(id)); }

void Input::ApplyQueuedEvents() {
  // Finished touches stayed for one frame so that readers could see their last phase. They go
  // before the queue is applied, which frees their ids for new touches.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = {0, 0};
  }
  mouseMoved_ = false;
  std::vector<int> changed;  // pointers whose held state changed this frame
  std::vector<Queued> later;
  // Press, release and press fed together take three frames: the release waits because the press
  // already changed the held state, and the second press waits behind it to keep the order.
  for (const Queued& event : queue_) {
    // Once one event of a pointer waits, the rest of that pointer's events wait behind it.
    bool blocked = std::any_of(later.begin(), later.end(), [&](const Queued& q) { return q.id == event.id; });
    if (blocked || !Apply(event, changed)) later.push_back(event);
  }
  queue_ = std::move(later);
  UpdatePrimary();
}

bool Input::Apply(const Queued& event, std::vector<int>& changed) {
  bool changedAlready = std::find(changed.begin(), changed.end(), event.id) != changed.end();
  if (event.id == kMousePointerId) {
    // A button event that repeats the current held state only moves the mouse.
    if (!event.move && event.pressed != mouseHeld_) {
      if (changedAlready) return false;
      mouseHeld_ = event.pressed;
      changed.push_back(event.id);
    }
    mousePosition_ = event.point;
    mouseMoved_ = true;
    return true;
  }
  Touch* touch = Find(event.id);
  switch (event.phase) {
    case TouchPhase::Began:
      if (touch) return false;  // the same id ended this frame; begins again next frame
      touches_.push_back({event.id, event.point, {0, 0}, TouchPhase::Began});
      changed.push_back(event.id);
      return true;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (!touch) return true;  // a move of a touch we never saw begin
      // Deltas add up over the frame: moves from x 10 to 14 and then to 13 give 4 - 1 = 3.
      touch->delta += event.point - touch->position;
      touch->position = event.point;
      // A touch that began this frame keeps Began even when it also moves, because UpdatePrimary
      // looks for that phase.
      if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!touch) return true;
      if (changedAlready) return false;
      touch->delta += event.point - touch->position;
      if (event.phase == TouchPhase::Ended) touch->position = event.point;
      touch->phase = event.phase;
      changed.push_back(event.id);
      return true;
  }
  return true;
}

void Input::UpdatePrimary() {
  bool wasHeld = pointer_.held;
  Vec2 before = pointer_.position;
  // While a press is in progress the id stays fixed, so a second finger cannot take over. A finger
  // already resting when the press ends is not picked up either, as it no longer has the phase
  // Began.
  if (!primaryActive_) {
    // A new press: the mouse button, or else the first touch that began this frame.
    auto began = std::find_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
    if (mouseHeld_) {
      pointer_.id = kMousePointerId;
      primaryActive_ = true;
    } else if (began != touches_.end()) {
      pointer_.id = began->id;
      primaryActive_ = true;
    } else if (mouseMoved_) {
      pointer_.id = kMousePointerId;  // between presses the primary pointer follows a hovering mouse
    }
  }
  if (pointer_.id == kMousePointerId) {
    pointer_.position = mousePosition_;
    pointer_.held = mouseHeld_;
  } else if (const Touch* touch = FindTouch(pointer_.id)) {
    // An ended touch is still listed in this frame, so the release is reported at its final
    // position.
    pointer_.position = touch->position;
    pointer_.held = touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled;
  } else {
    pointer_.held = false;  // the touch that was primary is gone; keep its last position
  }
  pointer_.down = pointer_.held && !wasHeld;
  pointer_.up = wasHeld && !pointer_.held;
  // A new press may start far from the last position; without the zero, a jump from (0, 0) to
  // (300, 200) would read as a drag.
  pointer_.delta = pointer_.down ? Vec2(0, 0) : pointer_.position - before;
  if (!pointer_.held) primaryActive_ = false;
}

}  // namespace pv
