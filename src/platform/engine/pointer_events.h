// Pointer events for components: press, release, click and drags of the primary pointer, sent to
// whatever lies under it (a canvas element or a collider). A component receives an event by
// implementing the matching receiver interface; the event goes to the first object, from the one hit
// up through its parents, that has an active and enabled receiver for it.
// Raycasters (the canvas, the 3D world through the cameras) find the object under a screen point;
// they are registered with Input, which routes the events each frame. This file knows neither.
// Depends on: math (Vec2), handle.
#pragma once

#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace pv {

class SceneObject;

struct PointerEvent {
  int pointerId = 0;          // Input::kMousePointerId or a touch id
  Vec2 position{0, 0};        // screen point: pixels, origin bottom-left, y up
  Vec2 pressPosition{0, 0};   // where the press began
  Vec2 delta{0, 0};           // movement since the last frame
  bool dragging = false;      // a drag began during this press
  bool used = false;          // set by a receiver that consumed the event
  Handle<SceneObject> pressed;  // the object that received the press (empty when none did)

  void Use() { used = true; }
};

class IPointerDownReceiver {
 public:
  virtual ~IPointerDownReceiver() = default;
  // The pointer went down on this object.
  virtual void OnPointerDown(PointerEvent& event) = 0;
};

class IPointerUpReceiver {
 public:
  virtual ~IPointerUpReceiver() = default;
  // The pointer that went down on this object was released, wherever it is now.
  virtual void OnPointerUp(PointerEvent& event) = 0;
};

class IPointerClickReceiver {
 public:
  virtual ~IPointerClickReceiver() = default;
  // Pressed and released on this object without a drag in between.
  virtual void OnPointerClick(PointerEvent& event) = 0;
};

class IDragReceiver {
 public:
  virtual ~IDragReceiver() = default;
  // A press on this object moved past the drag threshold.
  virtual void OnDragBegin(PointerEvent& /*event*/) {}
  // Every frame the dragging pointer moved.
  virtual void OnDragMove(PointerEvent& event) = 0;
  // The dragging pointer was released.
  virtual void OnDragEnd(PointerEvent& /*event*/) {}
};

// Finds what lies under a screen point. The canvas registers one above the world's.
class IPointerRaycaster {
 public:
  virtual ~IPointerRaycaster() = default;
  // The object hit at the screen point (pixels, origin bottom-left), or nullptr.
  virtual SceneObject* Raycast(Vec2 screenPoint) = 0;
};

// Raycasters are asked from the highest priority down; the first hit takes the press.
constexpr int kCanvasRaycastPriority = 100;
// The world raycaster casts through each camera from the highest depth down and returns the object
// of the nearest collider hit.
constexpr int kWorldRaycastPriority = 0;

// One frame of the primary pointer, as Input sees it.
struct PointerState {
  int id = 0;              // Input::kMousePointerId or the touch id
  bool held = false;       // down now
  bool down = false;       // went down this frame
  bool up = false;         // went up this frame
  Vec2 position{0, 0};     // screen point
  Vec2 delta{0, 0};        // movement since the last frame (zero on the frame of a press)
};

// Sends the primary pointer's events to the objects the raycasters find: down and click to the hit
// object (or its nearest ancestor with a receiver); up, drags and the end of a drag to whatever took
// the press, wherever the pointer is then. A drag begins once the pointer has moved `dragThreshold`
// pixels from where it was pressed; a press that became a drag gives no click, and when another
// object takes the drag (a scroll view around a button) the pressed object gets its up right then.
class PointerRouter {
 public:
  // The raycaster must stay alive until removed.
  void AddRaycaster(IPointerRaycaster& raycaster, int priority);
  void RemoveRaycaster(IPointerRaycaster& raycaster);
  // The first hit of the raycasters, from the highest priority down; nullptr when none hits.
  SceneObject* Raycast(Vec2 screenPoint) const;
  // Routes one frame of the pointer (Input calls it in the PointerRouting phase).
  void Route(const PointerState& pointer);

  float dragThreshold = 10;

 private:
  struct Entry {
    IPointerRaycaster* raycaster;
    int priority;
  };
  std::vector<Entry> raycasters_;  // highest priority first
  PointerEvent event_;
  Handle<SceneObject> clickTarget_;  // the object whose click receiver is under the press
  Handle<SceneObject> dragTarget_;   // the object whose drag receiver takes this press
  bool pressing_ = false;
};

}  // namespace pv
