// The animator: a component that plays the states of a state machine on its own object and the
// objects below it. A state plays a clip at its speed (a constant, times a float parameter when the
// state names one, times the animator's own speed); a trigger moves to its state from any state at
// the next update; Play() moves at once. Events of the clip go to the components of this object
// that take animation events, once each time the playhead passes them.
// Updated by the animation system (animation_system.h) in the Resume phase, on scaled game time;
// a disabled animator or one on an inactive object stands still and resumes where it stopped.
// Content problems (a missing state, trigger or parameter, a clip path that names no object, an
// event nobody takes) are logged as warnings naming the animator's object and the name; they never
// throw. Depends on the engine core and state_machine.h; how content files write an animator is in
// animator_content.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/state_machine.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace pv {
class SceneObject;
}

namespace pv::anim {

class AnimationSystem;

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const StateMachine> machine);

  // Replaces what the animator plays: parameters take their starting values, no trigger is set and
  // the default state begins.
  void SetStateMachine(std::shared_ptr<const StateMachine> machine);
  const StateMachine* stateMachine() const { return machine_.get(); }

  // Playback speed of the whole animator (default 1), on top of each state's speed. Playing backwards
  // is not supported: a negative speed holds the clip where it is.
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // Moves to the state at once, from the start of its clip, and poses it now when active and enabled.
  void Play(std::string_view state);
  // Sets the trigger; the next update moves to its state (starting it over when it is the current
  // one) and clears it. Set triggers are used one per update, in the machine's order; a trigger set
  // while the animator is disabled waits for it to be enabled again.
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;

  // Parameters; a missing name or another type logs a warning (a getter then returns the default).
  void SetFloat(std::string_view name, float value) { Set(name, ParameterValue(value)); }
  void SetInt(std::string_view name, int value) { Set(name, ParameterValue(value)); }
  void SetBool(std::string_view name, bool value) { Set(name, ParameterValue(value)); }
  float GetFloat(std::string_view name) const;
  int GetInt(std::string_view name) const;
  bool GetBool(std::string_view name) const;

  // The current state's name ("" when there is none) and how far its clip has played, in clip seconds.
  std::string_view currentState() const;
  bool IsInState(std::string_view state) const { return state_ >= 0 && currentState() == state; }
  float stateTime() const { return time_; }
  // True once the current state's clip has played to its end (never for a looping clip).
  bool stateFinished() const;

  // The clips of the state machine, and one of them by name (nullptr when there is none).
  std::vector<const Clip*> clips() const;
  const Clip* FindClip(std::string_view name) const;

  // Looks the animated objects up again by their paths (after objects below were added or renamed).
  void Rebind() { bound_ = false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  // Advances the current state by `deltaTime` seconds of game time.
  void Advance(float deltaTime);
  void EnterState(int state);
  void ConsumeTrigger();
  float EffectiveSpeed() const;
  // The methods below return false when the animator must stop this update: it was destroyed,
  // disabled or moved to another state by something they called.
  bool ApplyPose();
  bool FireEvents(float from, float to);
  bool Dispatch(const ClipEvent& event);
  static bool StillPlaying(const Handle<Component>& self, std::uint64_t entered);
  void Bind();
  void Set(std::string_view name, const ParameterValue& value);
  template <typename T>
  T Get(std::string_view name) const;
  int FindTypedParameter(std::string_view name, std::size_t typeIndex) const;
  void Warn(const std::string& problem) const;

  std::shared_ptr<const StateMachine> machine_;
  std::vector<ParameterValue> parameters_;
  std::vector<char> triggersSet_;
  const Clip* clip_ = nullptr;            // of the current state
  std::vector<Handle<SceneObject>> targets_;  // one per track of clip_
  int state_ = -1;
  float time_ = 0;
  float speed_ = 1;
  std::uint64_t entered_ = 0;  // counts state entries, so callbacks that change state are noticed
  bool starting_ = false;      // the next update is the state's first: events at its start time fire
  bool bound_ = false;
  int slot_ = -1;              // index in the animation system's list, -1 when not listed
};

// A clip path that names no object, and the first track that uses it (indices into the machine's
// clips and that clip's tracks).
struct MissingPath {
  std::string path;
  std::size_t clip = 0;
  std::size_t track = 0;
  bool operator==(const MissingPath&) const = default;
};
// The paths of the machine's clips (each once, in clip order) that name no object below `root`.
std::vector<MissingPath> FindMissingPaths(const StateMachine& machine, const SceneObject& root);

}  // namespace pv::anim
