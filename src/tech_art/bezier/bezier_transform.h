// BezierTransform: positions, rotations and scales along a Bezier path. `from` arguments are the
// index of a segment's first point (3k); t runs 0..1 along that segment. Positions are in the path
// object's local space; world rotations and scales include the object's transform.
// Every call expects the lists in the 3n + 1 layout (bezier_path.h) and a `from` inside it, and
// throws std::out_of_range, naming itself, otherwise.
// Depends on BezierCurve and the engine's transform.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "tech_art/bezier/bezier_path.h"

namespace palvex::tech_art {

class BezierTransform {
 public:
  // `owner` is the component on the path's object (its transform is read at each call).
  BezierTransform(const pv::Component& owner, const BezierPath& path) : owner_(owner), path_(path) {}

  // The path point at t of the segment starting at `from`, in local space.
  pv::Vec3 GetPosition(int from, float t) const;
  // The rotation that looks along the path (world up as up), in local space. A `from` past the last
  // segment start gives the end of the last segment.
  pv::Quat GetPathRotation(int from, float t) const;
  // The object's world rotation times the control points' rotations blended at t (the last control
  // point's own rotation at the path's end).
  pv::Quat GetControlRotation(int from, float t) const;
  // The object's world rotation × the path rotation × the blended control rotation; the object's
  // rotation is applied once.
  pv::Quat GetWorldRotation(int from, float t) const;
  // The control points' scales blended at t, turned into world space by the object's transform.
  pv::Vec3 GetWorldScale(int from, float t) const;
  // The unit tangent of the segment at its point nearest to the local point p.
  pv::Vec3 GetTangent(int from, const pv::Vec3& p) const;

 private:
  // Checks that the segment starting at `from` exists.
  void CheckSegment(const char* function, int from) const;
  // The blended control rotation at t without the object's rotation.
  pv::Quat LocalControlRotation(const char* function, int from, float t) const;

  const pv::Transform& transform() const { return owner_.transform(); }

  const pv::Component& owner_;
  const BezierPath& path_;
};

}  // namespace palvex::tech_art
