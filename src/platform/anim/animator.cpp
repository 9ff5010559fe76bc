/*
 * Plays the states of a shared, read-only StateMachine on one scene object. Each update takes at
 * most one trigger, moves the playhead, writes the clip's tracks to the bound objects, sends the
 * events passed and then may move on to the next state. Parameter values, trigger flags and the
 * playhead belong to the animator, not to the machine. Activating objects and sending events run
 * foreign code that may disable, redirect or destroy the animator, so those steps return false
 * when the rest of the update must be dropped.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator_content.h"
#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace pv::anim {

namespace {

// A looping clip fires its events over at most this many turns in one update, however fast it plays.
constexpr int kMaxTurnsPerUpdate = 16;

// The index is that of a ParameterValue alternative, so the names must stand in the variant's
// order.
const char* TypeName(std::size_t typeIndex) {
  static const char* const kNames[] = {"float", "int", "bool"};
  return kNames[typeIndex];
}

}  // namespace

// Content names the component "Animator"; its fields are read in animator_content.cpp.
PV_REGISTER_COMPONENT_WITH(Animator, "Animator", ReadAnimatorFields);

Animator::Animator(std::shared_ptr<const StateMachine> machine) { SetStateMachine(std::move(machine)); }

void Animator::SetStateMachine(std::shared_ptr<const StateMachine> machine) {
  machine_ = std::move(machine);
  parameters_.clear();
  triggersSet_.clear();
  state_ = -1;
  clip_ = nullptr;
  // Counts as a change of state even when no state is entered below, so an update that is waiting
  // on a callback stops instead of using the old clip.
  ++entered_;
  if (!machine_) return;
  for (const Parameter& parameter : machine_->parameters()) parameters_.push_back(parameter.value);
  triggersSet_.assign(machine_->triggers().size(), 0);
  if (machine_->defaultState() >= 0) EnterState(machine_->defaultState());
}

void Animator::Play(std::string_view state) {
  int index = machine_ ? machine_->FindState(state) : -1;
  if (index < 0) return Warn("has no state '" + std::string(state) + "'");
  EnterState(index);
  // Shows the new state's first pose at once rather than at the next update. Its events wait for
  // that update.
  if (isActiveAndEnabled()) ApplyPose();
}

void Animator::SetTrigger(std::string_view trigger) {
  int index = machine_ ? machine_->FindTrigger(trigger) : -1;
  if (index < 0) return Warn("has no trigger '" + std::string(trigger) + "'");
  triggersSet_[size_t(index)] = 1;
}

void Animator::ResetTrigger(std::string_view trigger) {
  int index = machine_ ? machine_->FindTrigger(trigger) : -1;
  if (index < 0) return Warn("has no trigger '" + std::string(trigger) + "'");
  triggersSet_[size_t(index)] = 0;
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  int index = machine_ ? machine_->FindTrigger(trigger) : -1;
  return index >= 0 && triggersSet_[size_t(index)];
}

std::string_view Animator::currentState() const {
  return state_ < 0 ? std::string_view{} : std::string_view(machine_->states()[size_t(state_)].name);
}

bool Animator::stateFinished() const {
  if (state_ < 0) return false;
  // A state without a clip counts as finished from the start, and a looping one never finishes.
  return !clip_ || (!clip_->loop() && time_ >= clip_->length());
}

std::vector<const Clip*> Animator::clips() const {
  std::vector<const Clip*> out;
  if (machine_) {
    for (const Clip& clip : machine_->clips()) out.push_back(&clip);
  }
  return out;
}

const Clip* Animator::FindClip(std::string_view name) const {
  int index = machine_ ? machine_->FindClip(name) : -1;
  return index < 0 ? nullptr : &machine_->clips()[size_t(index)];
}

void Animator::OnEnable() { Attach(engine()).Add(*this); }

void Animator::OnDisable() {
  // Looks the system up instead of calling Attach(), which would create one merely to leave it.
  if (auto* system = engine().FindSubsystem<AnimationSystem>()) system->Remove(*this);
}

void Animator::Advance(float deltaTime) {
  ConsumeTrigger();
  if (state_ < 0) return;
  float length = clip_ ? clip_->length() : 0;
  // A looping clip of length 0 is played as a non-looping one, because fmod by 0 gives NaN.
  bool loop = clip_ && clip_->loop() && length > 0;
  float from = time_;
  float to = from + deltaTime * EffectiveSpeed();
  // With length 2, time 1.75 and a step of 0.5, a looping clip wraps to 0.25 and any other stops
  // at 2.
  time_ = loop ? std::fmod(to, length) : std::min(to, length);
  // FireEvents() gets the unwrapped times, so that it can see the turns passed. After a false
  // result the animator may no longer exist, so no member may be touched.
  if (!ApplyPose() || !FireEvents(from, to)) return;
  int next = machine_->NextState(state_);
  // Time beyond the end is not carried over: the next state starts at 0 and is first posed in the
  // next update. Without a clip the length is 0, so such a state is left in the update that first
  // advances it.
  if (!loop && to >= length && next >= 0) EnterState(next);
}

void Animator::EnterState(int state) {
  state_ = state;
  clip_ = machine_->StateClip(state);
  time_ = 0;
  starting_ = true;
  bound_ = false;
  ++entered_;
}

// Takes only the set trigger with the lowest index and leaves the others for later updates. With
// triggers 0 and 2 set, this update enters the state of 0 and the next that of 2.
void Animator::ConsumeTrigger() {
  for (size_t i = 0; i < triggersSet_.size(); ++i) {
    if (!triggersSet_[i]) continue;
    triggersSet_[i] = 0;
    EnterState(machine_->TriggerState(int(i)));
    return;
  }
}

float Animator::EffectiveSpeed() const {
  float speed = machine_->states()[size_t(state_)].speed * speed_;
  if (int parameter = machine_->SpeedParameter(state_); parameter >= 0) {
    // std::get throws on another type. Set() keeps each parameter on the type it was declared
    // with, so the type in the machine decides.
    speed *= std::get<float>(parameters_[size_t(parameter)]);
  }
  return speed > 0 ? speed : 0;  // also turns NaN into a stop
}

bool Animator::ApplyPose() {
  if (!clip_) return true;
  // Binding waits for the first pose after a state is entered, so paths are resolved against the
  // objects present then.
  if (!bound_) Bind();
  const std::vector<Track>& tracks = clip_->tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    // Empty for a path that Bind() did not find or an object destroyed since; the other tracks
    // still play.
    SceneObject* target = targets_[i].get();
    if (!target) continue;
    const Track& track = tracks[i];
    Vec4 value = track.Sample(time_);
    Transform& transform = target->transform();
    switch (track.property) {
      case Property::Position:
        transform.SetLocalPosition(Vec3(value));
        break;
      case Property::Rotation:
      case Property::RotationQuaternion:
        transform.SetLocalRotation(ToRotation(track.property, value));
        break;
      case Property::Scale:
        transform.SetLocalScale(Vec3(value));
        break;
      case Property::Active:
        // SetActive() is called only on a real change, so a steady track does not set off
        // callbacks every frame.
        if (bool active = value.x != 0; active != target->activeSelf()) {
          // Components below may react to the change in any way, this animator's end included.
          Handle<Component> self = handle();
          std::uint64_t entered = entered_;
          target->SetActive(active);
          if (!StillPlaying(self, entered)) return false;
        }
        break;
    }
  }
  return true;
}

bool Animator::FireEvents(float from, float to) {
  bool starting = std::exchange(starting_, false);
  if (!clip_ || clip_->events().empty()) return true;
  float length = clip_->length();
  bool loop = clip_->loop() && length > 0;
  // With length 2, from 1.75 and to 4.25 there are 2 further turns: an event at 0 is tried at 0, 2
  // and 4 and fires twice, one at 1 is tried at 1, 3 and 5 and fires once.
  int turns = loop ? std::min(int(to / length), kMaxTurnsPerUpdate) : 0;
  if (!loop) to = std::min(to, length);
  auto keep = machine_;  // a receiver may replace the machine, and with it the event being sent
  for (int turn = 0; turn <= turns; ++turn) {
    for (const ClipEvent& event : clip_->events()) {
      float at = event.time + float(turn) * length;
      // The start is excluded and the end included, so an event lying exactly between two updates
      // fires once. Only the first update of a state also admits its starting point, or an event
      // at time 0 would be missed.
      bool passed = (at > from || (starting && at == from)) && at <= to;
      if (passed && !Dispatch(event)) return false;
    }
  }
  return true;
}

bool Animator::Dispatch(const ClipEvent& event) {
  Handle<Component> self = handle();
  std::uint64_t entered = entered_;
  // Handles are collected before any call, since a receiver may add or destroy components while
  // the list is being walked.
  std::vector<Handle<Component>> receivers;
  for (const auto& component : sceneObject().components()) {
    if (!component->destroyed() && dynamic_cast<IAnimationEventReceiver*>(component.get())) {
      receivers.push_back(component->handle());
    }
  }
  bool handled = false;
  for (const Handle<Component>& receiver : receivers) {
    Component* component = receiver.get();
    if (!component) continue;
    // The |= still calls every later receiver after one has handled the event.
    handled |= dynamic_cast<IAnimationEventReceiver&>(*component).OnAnimationEvent(event.function, event.args);
    if (!StillPlaying(self, entered)) return false;
  }
  if (!handled) Warn("has no receiver for animation event '" + event.function + "' of clip '" + clip_->name() + "'");
  return true;
}

bool Animator::StillPlaying(const Handle<Component>& self, std::uint64_t entered) {
  // Only through the handle: a callback may have destroyed the animator, and no member of it may
  // be read before the handle says it lives.
  const auto* animator = static_cast<const Animator*>(self.get());
  return animator && entered == animator->entered_ && animator->isActiveAndEnabled();
}

void Animator::Bind() {
  targets_.clear();
  for (const Track& track : clip_->tracks()) {
    Transform* found = transform().Find(track.path);
    // A missing object still takes an empty place, because ApplyPose() pairs targets_ with the
    // tracks by index.
    targets_.push_back(found ? found->sceneObject().handle() : Handle<SceneObject>{});
    if (!found) Warn("plays clip '" + clip_->name() + "', which animates '" + track.path + "', no object below it");
  }
  bound_ = true;
}

void Animator::Set(std::string_view name, const ParameterValue& value) {
  int index = FindTypedParameter(name, value.index());
  if (index >= 0) parameters_[size_t(index)] = value;
}

template <typename T>
T Animator::Get(std::string_view name) const {
  // The index of a variant holding T{} tells which alternative T is.
  int index = FindTypedParameter(name, ParameterValue(T{}).index());
  return index < 0 ? T{} : std::get<T>(parameters_[size_t(index)]);
}

float Animator::GetFloat(std::string_view name) const { return Get<float>(name); }
int Animator::GetInt(std::string_view name) const { return Get<int>(name); }
bool Animator::GetBool(std::string_view name) const { return Get<bool>(name); }

int Animator::FindTypedParameter(std::string_view name, std::size_t typeIndex) const {
  int index = machine_ ? machine_->FindParameter(name) : -1;
  // A parameter of another type is treated like an absent one: setters change nothing and getters
  // return the type's zero value.
  if (index < 0 || parameters_[size_t(index)].index() != typeIndex) {
    Warn(std::string("has no ") + TypeName(typeIndex) + " parameter '" + std::string(name) + "'");
    return -1;
  }
  return index;
}

void Animator::Warn(const std::string& problem) const {
  log::Warning("Animator '" + sceneObject().name() + "' " + problem);
}

std::vector<MissingPath> FindMissingPaths(const StateMachine& machine, const SceneObject& root) {
  std::vector<MissingPath> missing;
  std::unordered_set<std::string_view> seen;
  for (std::size_t c = 0; c < machine.clips().size(); ++c) {
    const std::vector<Track>& tracks = machine.clips()[c].tracks();
    for (std::size_t t = 0; t < tracks.size(); ++t) {
      // Each path is looked up once, so one missing from clips 0 and 2 is reported for clip 0
      // only, with its first track there.
      if (seen.insert(tracks[t].path).second && !root.transform().Find(tracks[t].path)) {
        missing.push_back({tracks[t].path, c, t});
      }
    }
  }
  return missing;
}

}  // namespace pv::anim
