#include "game/minigames/driver/camera_framing.h"

#include <algorithm>
#include <limits>

namespace palvex::driver {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A target is framed fully once it lies this far (in depth) beyond the subject, and let go
// gradually as it comes level with it: one behind could only be seen by backing away for nothing.
constexpr float kAheadFade = 4;

struct Interval {
  float lo = -kInfinity, hi = kInfinity;
  bool empty() const { return lo > hi; }
};

// The middle of an empty interval stands for it.
float Clamp(float value, Interval range) {
  if (range.empty()) return (range.lo + range.hi) / 2;
  return std::min(std::max(value, range.lo), range.hi);
}

// One axis of the screen (x sideways, y up): the slopes a / z the points must stay between.
struct Axis {
  int index;
  float low, high;
};

// Moving the camera by s along the axis and backing it away by d, a point (a, z) stays inside when
// a - high (z + d) <= s <= a - low (z + d); these are the offsets that keep every point inside.
Interval Offsets(std::span<const pv::Vec3> points, Axis axis, float back) {
  Interval range;
  for (const pv::Vec3& p : points) {
    range.lo = std::max(range.lo, p[axis.index] - axis.high * (p.z + back));
    range.hi = std::min(range.hi, p[axis.index] - axis.low * (p.z + back));
  }
  return range;
}

// The least backing away for which some offset along the axis keeps every point inside: the
// offsets' bounds meet when (high - low) d = max(a - high z) + max(low z - a).
float BackNeeded(std::span<const pv::Vec3> first, std::span<const pv::Vec3> second, Axis axis) {
  float above = -kInfinity, below = -kInfinity;
  for (std::span<const pv::Vec3> points : {first, second}) {
    for (const pv::Vec3& p : points) {
      above = std::max(above, p[axis.index] - axis.high * p.z);
      below = std::max(below, axis.low * p.z - p[axis.index]);
    }
  }
  return (above + below) / (axis.high - axis.low);
}

// The offset nearest no move that keeps the subject inside and the target as well as it can.
float Prefer(Interval subject, Interval target) {
  Interval both{std::max(subject.lo, target.lo), std::min(subject.hi, target.hi)};
  if (!both.empty()) return Clamp(0, both);
  return Clamp(Clamp(0, target), subject);
}

float MeanDepth(std::span<const pv::Vec3> points) {
  float sum = 0;
  for (const pv::Vec3& p : points) sum += p.z;
  return sum / float(points.size());
}

}  // namespace

pv::Vec3 FramingMove(std::span<const pv::Vec3> subject, std::span<const pv::Vec3> target, const FramingBand& band, float maxBack) {
  const Axis axes[] = {{0, -band.side, band.side}, {1, band.bottom, band.top}};
  float subjectBack = 0;
  for (Axis axis : axes) subjectBack = std::max(subjectBack, BackNeeded(subject, {}, axis));
  pv::Vec3 alone(0, 0, -subjectBack);
  for (Axis axis : axes) alone[axis.index] = Clamp(0, Offsets(subject, axis, subjectBack));
  if (target.empty() || subject.empty()) return alone;

  float weight = std::clamp((MeanDepth(target) - MeanDepth(subject)) / kAheadFade, 0.f, 1.f);
  if (weight == 0) return alone;
  float back = 0;
  for (Axis axis : axes) back = std::max(back, BackNeeded(subject, target, axis));
  back = std::max(subjectBack, std::min(back, maxBack));
  pv::Vec3 framed(0, 0, -back);
  for (Axis axis : axes) framed[axis.index] = Prefer(Offsets(subject, axis, back), Offsets(target, axis, back));
  return glm::mix(alone, framed, weight);
}

}  // namespace palvex::driver
