// The states, triggers, parameters and clips an animator plays: built once from a description
// (from template data or code), checked as a whole, then shared read-only by every animator that
// uses it. Names are resolved to indices here, so animators look nothing up while playing.
// Holds no playback state; see animator.h for that. Depends on clip.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/anim/clip.h"

namespace pv::anim {

// A parameter's value; its alternative is the parameter's type.
using ParameterValue = std::variant<float, int, bool>;

struct Parameter {
  std::string name;
  ParameterValue value;  // the value an animator starts with
};

struct State {
  std::string name{};
  std::string clip{};          // a clip of the machine; empty: a state that poses nothing and ends at once
  float speed = 1;             // clip seconds per second of game time
  std::string speedParameter{};  // a float parameter the speed is multiplied by; empty: none
  std::string next{};            // entered when a clip that does not loop has ended; empty: stay on its last pose
};

// Moves the animator to `state` from whatever state it is in.
struct Trigger {
  std::string name;
  std::string state;
};

struct StateMachineDesc {
  std::vector<Clip> clips;
  std::vector<State> states;
  std::vector<Trigger> triggers;
  std::vector<Parameter> parameters;
  std::string defaultState;  // empty: the first state
};

class StateMachine {
 public:
  // Throws std::invalid_argument naming the first problem: a duplicate name, a state whose clip or
  // next state does not exist, a speed parameter that is not a float, a trigger to a missing state.
  explicit StateMachine(StateMachineDesc desc);

  const std::vector<Clip>& clips() const { return desc_.clips; }
  const std::vector<State>& states() const { return desc_.states; }
  const std::vector<Trigger>& triggers() const { return desc_.triggers; }
  const std::vector<Parameter>& parameters() const { return desc_.parameters; }
  int defaultState() const { return defaultState_; }  // -1 when there are no states

  // Indices, -1 when there is none of that name.
  int FindState(std::string_view name) const { return Find(desc_.states, name); }
  int FindTrigger(std::string_view name) const { return Find(desc_.triggers, name); }
  int FindParameter(std::string_view name) const { return Find(desc_.parameters, name); }
  int FindClip(std::string_view name) const { return Find(desc_.clips, name); }

  // What a state plays, resolved: its clip (nullptr for none), its speed parameter and next state (-1: none).
  const Clip* StateClip(int state) const {
    int clip = resolved_[size_t(state)].clip;
    return clip < 0 ? nullptr : &desc_.clips[size_t(clip)];
  }
  int SpeedParameter(int state) const { return resolved_[size_t(state)].speedParameter; }
  int NextState(int state) const { return resolved_[size_t(state)].next; }
  int TriggerState(int trigger) const { return triggerStates_[size_t(trigger)]; }

 private:
  struct Resolved {
    int clip = -1;
    int speedParameter = -1;
    int next = -1;
  };
  static const std::string& NameOf(const Clip& clip) { return clip.name(); }
  template <typename T>
  static const std::string& NameOf(const T& item) {
    return item.name;
  }
  template <typename T>
  static int Find(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (NameOf(items[i]) == name) return int(i);
    }
    return -1;
  }
  template <typename T>
  static void CheckUnique(const std::vector<T>& items, const char* kind);

  StateMachineDesc desc_;
  std::vector<Resolved> resolved_;
  std::vector<int> triggerStates_;
  int defaultState_ = -1;
};

}  // namespace pv::anim
