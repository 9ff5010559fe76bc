/*
 * Builds the machine by checking its description and turning names into indices. Names are proved
 * unique first, then clips, speed parameters, next states, trigger states and the default state
 * are looked up. The first failure throws, so no half-checked machine comes into being.
 */
#include "platform/anim/state_machine.h"

#include <stdexcept>
#include <unordered_set>

namespace pv::anim {

namespace {

[[noreturn]] void Fail(const std::string& problem) {
  throw std::invalid_argument("StateMachine::StateMachine(): " + problem);
}

}  // namespace

template <typename T>
void StateMachine::CheckUnique(const std::vector<T>& items, const char* kind) {
  // The views point into the items' own names, which NameOf returns by reference and nothing
  // changes during the loop.
  std::unordered_set<std::string_view> seen;
  for (const T& item : items) {
    const std::string& name = NameOf(item);
    if (name.empty()) Fail(std::string("a ") + kind + " has no name");
    if (!seen.insert(name).second) Fail(std::string("two ") + kind + "s are named '" + name + "'");
  }
}

StateMachine::StateMachine(StateMachineDesc desc) : desc_(std::move(desc)) {
  CheckUnique(desc_.clips, "clip");
  CheckUnique(desc_.states, "state");
  CheckUnique(desc_.triggers, "trigger");
  CheckUnique(desc_.parameters, "parameter");

  for (const State& state : desc_.states) {
    Resolved r;
    if (!state.clip.empty()) {
      r.clip = FindClip(state.clip);
      if (r.clip < 0) Fail("state '" + state.name + "' plays clip '" + state.clip + "', which does not exist");
    }
    if (!state.speedParameter.empty()) {
      r.speedParameter = FindParameter(state.speedParameter);
      // The index is tested before it is used; an int or bool parameter is refused just like a
      // missing one.
      if (r.speedParameter < 0 || !std::holds_alternative<float>(desc_.parameters[size_t(r.speedParameter)].value)) {
        Fail("the speed of state '" + state.name + "' reads '" + state.speedParameter + "', which is no float parameter");
      }
    }
    if (!state.next.empty()) {
      // The whole list is searched, so a state may go on to a later one or to itself.
      r.next = FindState(state.next);
      if (r.next < 0) Fail("state '" + state.name + "' goes on to state '" + state.next + "', which does not exist");
    }
    // Pushed in state order, so a state's index also finds its entry in resolved_.
    resolved_.push_back(r);
  }
  for (const Trigger& trigger : desc_.triggers) {
    int state = FindState(trigger.state);
    if (state < 0) Fail("trigger '" + trigger.name + "' moves to state '" + trigger.state + "', which does not exist");
    triggerStates_.push_back(state);
  }
  if (desc_.defaultState.empty()) {
    defaultState_ = desc_.states.empty() ? -1 : 0;
  } else {
    defaultState_ = FindState(desc_.defaultState);
    if (defaultState_ < 0) Fail("the default state '" + desc_.defaultState + "' does not exist");
  }
}

}  // namespace pv::anim
