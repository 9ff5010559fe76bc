// Framing: how far a camera must slide, without turning, to keep some points inside a band of its
// screen. From a given pose it may move sideways and up or down in its own frame and back away along
// its view, as little as it can. The subject's points (the loader) must always stay in the band; a
// target's points (where it drives to) are kept in view as well as a limited backing away allows,
// never at the subject's cost. The camera looks along its local +z with +x to the right and +y up.
// Pure geometry: nothing here knows the scene.
#pragma once

#include <span>

#include "platform/engine/math.h"

namespace palvex::driver {

// Where on the screen the points must stay, in tangents of the view: a point at camera coordinates
// (x, y, z) is inside when x / z lies within ±`side` and y / z between `bottom` and `top`.
struct FramingBand {
  float side = 1;
  float bottom = -1, top = 1;
};

// The camera's move in its own frame (x right, y up, z forward; z is never positive) that keeps
// `subject` in the band and, as far as backing away by at most `maxBack` allows, `target` too.
// Points are given in the camera's coordinates at the pose it starts from. An empty target leaves
// the subject alone, which stays where it is when it is in the band already.
pv::Vec3 FramingMove(std::span<const pv::Vec3> subject, std::span<const pv::Vec3> target, const FramingBand& band, float maxBack);

}  // namespace palvex::driver
