// BezierData: the scene component that holds a Bezier path (bezier_path.h) in its object's local
// space, with a rotation and a scale per control point, and edits and samples it. Its evaluator
// (BezierTransform) and smoother (BezierButificator) work on its lists; every edit raises
// onChanged. A new component holds two segments along local +Z.
// Content fields: "points" (3-vectors), "rotations" (Euler degrees), "scales"; lists out of the
// 3n + 1 layout are a content error.
// Depends on the engine core and the path's evaluator and smoother.
#pragma once

#include <functional>

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "tech_art/bezier/bezier_butificator.h"
#include "tech_art/bezier/bezier_transform.h"

namespace palvex::tech_art {

class BezierData : public pv::Component {
 public:
  // (segment start, local position, world rotation, world scale) of a visited path point.
  using PositionHandler = std::function<void(int, const pv::Vec3&, const pv::Quat&, const pv::Vec3&)>;

  BezierData();
  // The path of a new component: two segments along local +Z, identity rotations, unit scales.
  static BezierPath ResetPath();

  const std::vector<pv::Vec3>& Points() const { return path_.points; }
  const std::vector<pv::Vec3>& Scales() const { return path_.scales; }
  const std::vector<pv::Quat>& Rotations() const { return path_.rotations; }
  const BezierTransform& Transform() const { return bezierTransform_; }
  BezierButificator& Butificator() { return bezierButificator_; }
  pv::Vec3 Start() const { return path_.points.front(); }
  // Replaces the path (an editor's or a test's whole edit); raises onChanged.
  void SetPath(BezierPath path);

  pv::ConnectionId SubscribeOnChanges(std::function<void()> listener) {
    return onChanged.Subscribe(std::move(listener));
  }
  void UnsubscribeOnChanges(pv::ConnectionId id) { onChanged.Unsubscribe(id); }
  void PushChanges() { onChanged.Raise(); }

  // Inserts a control point on the segment starting at `leftIndex`, at the world point p (taken to
  // the segment's nearest point's tangent); throws std::out_of_range when no segment starts there.
  void AddControlPoint(int leftIndex, const pv::Vec3& p);
  // Removes the control point at point index `index` with its handles and its rotation and scale.
  // An end point takes its handle and the neighbour's facing handle with it. Nothing happens for a
  // handle's index, or on a path of one segment (it keeps its two ends).
  void RemoveControlPoint(int index);
  // BezierButificator::Butify, then onChanged.
  void Butify(int index);
  // Calls the handler at t = step, 2 step, ... up to 1 of every segment: the path's very first point
  // is not visited, a segment's end only when a multiple of step reaches 1. A step that is not
  // positive visits nothing.
  void MoveThrough(float step, const PositionHandler& onPositionHandler) const;

  void VisitFields(pv::assets::FieldReader& f);

  pv::Event<> onChanged;

 private:
  BezierPath path_;
  BezierTransform bezierTransform_;
  BezierButificator bezierButificator_;
};

}  // namespace palvex::tech_art
