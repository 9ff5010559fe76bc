// BoxController: the plain object that owns one box of the sorting game (its view, its serial
// number) and moves it. A move first kills every running tween of the box's transform without
// completing it, so the last requested move always wins and the callbacks of killed moves never
// run. The box factory makes them; pallets hold them. Depends on the engine core, platform/tween
// and BoxView.
#pragma once

#include <functional>

#include "game/minigames/sorting/box_view.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace palvex {

class BoxController {
 public:
  // Width, height and depth of one box in world units; only the height drives stacking.
  static inline const pv::Vec3 BoxSize{1, 0.55f, 1};
  // The preview colour of a box type (standard red, green, blue, yellow; white for anything else).
  static pv::Color TypeToColor(BoxType type);

  void AddView(BoxView& view, int id);

  int ID() const { return id_; }
  BoxView* view() const { return view_.get(); }
  BoxType Type() const;
  // Local position of the view, relative to the pallet that holds it.
  pv::Vec3 Position() const;

  // Reparents the view, keeping its world position (the next move starts from where it is).
  void SetParent(pv::Transform& parent);
  // Moves the box to the local `position`: tweened over `speed` seconds after `delay` (in-out-cubic),
  // calling `onComplete` when it arrives; or, without `anim`, calls `onComplete` and then places it.
  void Move(pv::Vec3 position, bool anim, std::function<void()> onComplete, float speed, float delay = 0);

 private:
  pv::Handle<BoxView> view_;
  int id_ = 0;
};

}  // namespace palvex
