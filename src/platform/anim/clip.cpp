/*
 * Checks clip data as it is added and computes track values at a given time. Sample relies on what
 * AddTrack checked: it searches the ordered keys for the segment around the time and lets
 * Interpolate blend the two ends. ToRotation turns a rotation sample into a quaternion.
 */
#include "platform/anim/clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pv::anim {

namespace {

Quat AsQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }

Vec4 Interpolate(Property property, const Key& from, const Key& to, float time) {
  if (property == Property::Active) return from.value;
  // Sample passes from.time <= time < to.time, so the divisor is above 0 and t lies in 0..1. Keys
  // at 1 and 3 sampled at 1.5 give t = 0.25, which Smooth bends to 0.0625 * 2.5 = 0.15625.
  float t = (time - from.time) / (to.time - from.time);
  if (from.interpolation == Interpolation::Smooth) t = t * t * (3 - 2 * t);
  if (property == Property::RotationQuaternion) {
    Quat q = math::Slerp(AsQuat(from.value), AsQuat(to.value), t);
    return {q.x, q.y, q.z, q.w};
  }
  return from.value + (to.value - from.value) * t;
}

std::string TrackName(const Track& track) {
  // Indexed by the enum's value: the order must match Property, and a new property needs a name
  // here.
  static const char* const kNames[] = {"position", "rotation", "rotationQuaternion", "scale", "active"};
  return "'" + track.path + "' " + kNames[int(track.property)];
}

}  // namespace

Vec4 Track::Sample(float time) const {
  // The first key later than `time` ends the segment; equal times make a jump.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  return Interpolate(property, *(next - 1), *next, time);
}

Clip::Clip(std::string name, float length, bool loop) : name_(std::move(name)), length_(length), loop_(loop) {
  // The parameter name was moved from in the initializer list, so the message must use name_.
  if (!std::isfinite(length) || length < 0) {
    throw std::invalid_argument("Clip::Clip(): clip '" + name_ + "' has an invalid length");
  }
}

void Clip::AddTrack(Track track) {
  if (track.keys.empty()) {
    throw std::invalid_argument("Clip::AddTrack(): " + TrackName(track) + " of clip '" + name_ + "' has no keys");
  }
  bool ordered = std::is_sorted(track.keys.begin(), track.keys.end(),
                                [](const Key& a, const Key& b) { return a.time < b.time; });
  // NaN compares false both ways and can slip through the order test, so finiteness is tested
  // separately.
  bool finite = std::all_of(track.keys.begin(), track.keys.end(), [](const Key& k) { return std::isfinite(k.time); });
  if (!ordered || !finite || track.keys.front().time < 0) {
    throw std::invalid_argument("Clip::AddTrack(): keys of " + TrackName(track) + " of clip '" + name_ +
                                "' are not in time order from 0");
  }
  tracks_.push_back(std::move(track));
}

void Clip::AddEvent(ClipEvent event) {
  if (!(event.time >= 0 && event.time <= length_)) {
    throw std::invalid_argument("Clip::AddEvent(): event '" + event.function + "' of clip '" + name_ +
                                "' lies outside the clip");
  }
  if (event.function.empty()) {
    throw std::invalid_argument("Clip::AddEvent(): an event of clip '" + name_ + "' names no function");
  }
  // Inserting after events of the same time keeps those in the order they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const ClipEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

Quat ToRotation(Property property, const Vec4& sample) {
  return property == Property::Rotation ? math::Euler(Vec3(sample)) : glm::normalize(AsQuat(sample));
}

}  // namespace pv::anim
