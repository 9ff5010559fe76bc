// Clips: key frames of local position, rotation, scale and the active flag of objects addressed by
// a path below the animated object, over a length in seconds, once or looping, with events at given
// times. A clip is plain data, shared by every animator that plays it; sampling it changes nothing.
// Depends on the engine's math only; applying a clip to objects is the animator's job.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/animation_event.h"
#include "platform/engine/math.h"

namespace pv::anim {

enum class Interpolation {
  Linear,  // straight from this key to the next
  Smooth,  // eases out of this key and into the next (no overshoot, zero speed at both keys)
};

enum class Property {
  Position,            // local position
  Rotation,            // local rotation as Euler degrees, interpolated per angle (spins past 180 stay spins)
  RotationQuaternion,  // local rotation as a quaternion, along the shortest arc
  Scale,               // local scale
  Active,              // the active flag; holds each key's value until the next key
};

// One key frame. Vectors and Euler angles use xyz, a quaternion xyzw, the active flag x (non-zero: on).
struct Key {
  float time = 0;
  Vec4 value{0};
  Interpolation interpolation = Interpolation::Linear;  // from this key to the next

  static Key Vector(float time, const Vec3& value, Interpolation interpolation = Interpolation::Linear) {
    return {time, Vec4(value, 0), interpolation};
  }
  static Key Rotation(float time, const Quat& value, Interpolation interpolation = Interpolation::Linear) {
    return {time, Vec4(value.x, value.y, value.z, value.w), interpolation};
  }
  static Key Active(float time, bool active) { return {time, Vec4(active ? 1.f : 0.f, 0, 0, 0)}; }
};

struct Track {
  std::string path;  // "" is the animated object itself, "Body/Arm" a descendant
  Property property = Property::Position;
  std::vector<Key> keys;  // at least one, times ascending

  // The value at `time`: the first key's before it, the last key's after the last.
  Vec4 Sample(float time) const;
};

struct ClipEvent {
  float time = 0;  // 0..length; an event at the length fires when the clip reaches its end
  std::string function;
  AnimationEventArgs args;
};

class Clip {
 public:
  // Throws std::invalid_argument for a negative or non-finite length.
  Clip(std::string name, float length, bool loop = false);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<Track>& tracks() const { return tracks_; }
  const std::vector<ClipEvent>& events() const { return events_; }  // in time order

  // Throws std::invalid_argument for no keys, keys out of time order or negative times.
  void AddTrack(Track track);
  // Throws std::invalid_argument for a time outside 0..length or an empty function name.
  void AddEvent(ClipEvent event);

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<Track> tracks_;
  std::vector<ClipEvent> events_;
};

// The rotation a Rotation or RotationQuaternion track's sample stands for.
Quat ToRotation(Property property, const Vec4& sample);

}  // namespace pv::anim
