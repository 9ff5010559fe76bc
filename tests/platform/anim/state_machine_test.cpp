/*
 * Checks that a state machine refuses a description with a broken name in it, and that a sound
 * description has its names turned into indices. Both parts start from the same valid description:
 * the parameterised suite damages one place in it and expects the constructor to throw, while the
 * last test builds it and queries the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <stdexcept>

#include "platform/anim/state_machine.h"

namespace pv::anim {
namespace {

// A valid machine that each case below breaks in one place.
StateMachineDesc ValidDesc() {
  StateMachineDesc desc;
  desc.clips.emplace_back("idle", 1, true);
  desc.clips.emplace_back("fall", 0.5f);
  // The order matters: "idle" is state 0 and "fall" is state 1, and the cases and index checks
  // below count on it.
  desc.states = {{.name = "idle", .clip = "idle"},
                 {.name = "fall", .clip = "fall", .speedParameter = "fall_speed", .next = "idle"}};
  desc.triggers = {{"fall", "fall"}};
  // The literal picks the parameter's type: 1.f makes a float, 0 an integer. That is why "hits"
  // can serve below as a speed parameter of the wrong type.
  desc.parameters = {{"fall_speed", 1.f}, {"hits", 0}};
  return desc;
}

struct BadCase {
  const char* problem;  // what the message says
  std::function<void(StateMachineDesc&)> breakIt;
  friend void PrintTo(const BadCase& c, std::ostream* out) { *out << c.problem; }
};

class StateMachineRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(StateMachineRejects, NamesTheProblem) {
  // Each case gets a fresh description, so one case's damage cannot reach another.
  StateMachineDesc desc = ValidDesc();
  GetParam().breakIt(desc);
  // The lambda moves desc away, so it is good for one call only. The message need only contain the
  // problem text, which leaves room for more words around it.
  EXPECT_THAT([&] { StateMachine machine(std::move(desc)); },
              ::testing::ThrowsMessage<std::invalid_argument>(::testing::HasSubstr(GetParam().problem)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateMachineRejects,
    ::testing::Values(
        BadCase{"two states are named 'idle'", [](auto& d) { d.states.push_back({.name = "idle"}); }},
        BadCase{"two clips are named 'fall'", [](auto& d) { d.clips.emplace_back("fall", 1); }},
        BadCase{"state 'idle' plays clip 'walk', which does not exist", [](auto& d) { d.states[0].clip = "walk"; }},
        BadCase{"reads 'hits', which is no float parameter", [](auto& d) { d.states[1].speedParameter = "hits"; }},
        BadCase{"goes on to state 'land', which does not exist", [](auto& d) { d.states[1].next = "land"; }},
        BadCase{"trigger 'fall' moves to state 'drop', which does not exist",
                [](auto& d) { d.triggers[0].state = "drop"; }},
        BadCase{"the default state 'walk' does not exist", [](auto& d) { d.defaultState = "walk"; }},
        BadCase{"a parameter has no name", [](auto& d) { d.parameters.push_back({"", false}); }}));

TEST(StateMachineTest, ResolvesNamesToIndices) {
  StateMachineDesc desc = ValidDesc();
  // State 1 is made the default so that the check cannot pass merely because the first state was
  // taken.
  desc.defaultState = "fall";
  StateMachine machine(std::move(desc));
  EXPECT_EQ(machine.defaultState(), 1);
  EXPECT_EQ(machine.StateClip(1)->name(), "fall");
  EXPECT_EQ(machine.NextState(1), 0);
  EXPECT_EQ(machine.SpeedParameter(1), 0);
  EXPECT_EQ(machine.TriggerState(machine.FindTrigger("fall")), 1);
  // An unknown name gives -1 here and does not throw.
  EXPECT_EQ(machine.FindState("missing"), -1);
}

}  // namespace
}  // namespace pv::anim
