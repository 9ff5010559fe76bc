/*
 * Holds one box's view through a handle and turns move requests into tweens or instant placement.
 * While there is no view, Type gives None, Position gives zero and SetParent does nothing, but
 * Move throws. AddView therefore has to come before the first Move.
 */
#include "game/minigames/sorting/box_controller.h"

#include <stdexcept>

#include "platform/engine/scene_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

namespace palvex {

pv::Color BoxController::TypeToColor(BoxType type) {
  switch (type) {
    case BoxType::Red: return {1, 0, 0, 1};
    case BoxType::Green: return {0, 1, 0, 1};
    case BoxType::Blue: return {0, 0, 1, 1};
    case BoxType::Yellow: return {1, 0.92f, 0.016f, 1};
    default: return pv::Color::White();
  }
}

void BoxController::AddView(BoxView& view, int id) {
  view_ = pv::HandleOf(view);
  id_ = id;
}

BoxType BoxController::Type() const { return view_ ? view_->Type() : BoxType::None; }

pv::Vec3 BoxController::Position() const { return view_ ? view_->transform().localPosition() : pv::Vec3(0); }

void BoxController::SetParent(pv::Transform& parent) {
  if (view_) view_->transform().SetParent(&parent, true);
}

void BoxController::Move(pv::Vec3 position, bool anim, std::function<void()> onComplete, float speed, float delay) {
  if (!view_) throw std::logic_error("BoxController::Move(): the box's view is gone");
  pv::Transform& transform = view_->transform();
  pv::tween::Kill(transform);
  if (anim) {
    auto move = pv::tween::LocalPosition(transform, position, speed).Eased(pv::tween::Ease::InOutCubic).Delayed(delay);
    if (onComplete) move.WhenComplete(std::move(onComplete));
    return;
  }
  // The callback may do anything, even end the view, so the handle is tested again before placing.
  // The placement comes last and overrides a local position set by the callback.
  if (onComplete) onComplete();
  if (view_) view_->transform().SetLocalPosition(position);
}

}  // namespace palvex
