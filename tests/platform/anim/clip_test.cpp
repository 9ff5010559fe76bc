/*
 * Checks how a track turns its keys into a value at a given time, and what a clip accepts and how
 * it orders its events. The parameterised suite feeds a track and a time into Sample() and
 * compares the four components of the result, so a new sampling rule needs only a new row.
 * Rotations by quaternion are tested apart, because their result is compared as a rotation and not
 * number by number. The clip tests build their own Clip, so none of them depends on another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>

#include "platform/anim/clip.h"

namespace pv::anim {
namespace {

constexpr Interpolation kLinear = Interpolation::Linear;
constexpr Interpolation kSmooth = Interpolation::Smooth;

struct SampleCase {
  const char* what;
  Track track;
  float time;
  Vec4 expected;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in its output
  // instead of the raw bytes of the struct.
  friend void PrintTo(const SampleCase& c, std::ostream* out) { *out << c.what; }
};

class ClipSampleTest : public ::testing::TestWithParam<SampleCase> {};

// All four components are compared, so a case with three-component keys also requires the fourth
// to come out as 0.
TEST_P(ClipSampleTest, SamplesTheKeyFrames) {
  const SampleCase& c = GetParam();
  Vec4 got = c.track.Sample(c.time);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-4f) << c.what << " component " << i;
}

Track Position(std::vector<Key> keys) { return {"", Property::Position, std::move(keys)}; }

// Time is measured within the segment between two keys: with keys at 0 and 2, time 1 is t = 0.5,
// which gives half of 2, so 1. The linear case takes 0.25 of (4, 8, -4), which is (1, 2, -1).
// Outside the keys the nearest one holds, and where two keys share time 1 the later one wins, so x
// is 5 there. An active track does not blend: at 1.99 the key at 1 still gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipSampleTest,
    ::testing::Values(
        SampleCase{"linear, a quarter of the way",
                   Position({Key::Vector(0, {0, 0, 0}), Key::Vector(1, {4, 8, -4})}), 0.25f, {1, 2, -1, 0}},
        // Smooth eases: 3t^2 - 2t^3 at t = 0.25 is 0.15625, at 0.5 exactly half way.
        SampleCase{"smooth, a quarter of the way",
                   Position({Key::Vector(0, {0, 0, 0}, kSmooth), Key::Vector(1, {1, 0, 0})}), 0.25f, {0.15625f, 0, 0, 0}},
        SampleCase{"smooth, half way", Position({Key::Vector(0, {0, 0, 0}, kSmooth), Key::Vector(2, {2, 0, 0})}), 1,
                   {1, 0, 0, 0}},
        // The interpolation belongs to the key a segment starts from.
        SampleCase{"smooth then linear",
                   Position({Key::Vector(0, {0, 0, 0}, kSmooth), Key::Vector(1, {1, 0, 0}, kLinear),
                             Key::Vector(2, {3, 0, 0})}),
                   1.5f, {2, 0, 0, 0}},
        SampleCase{"before the first key", Position({Key::Vector(0.5f, {7, 0, 0}), Key::Vector(1, {9, 0, 0})}), 0.1f,
                   {7, 0, 0, 0}},
        SampleCase{"after the last key", Position({Key::Vector(0, {7, 0, 0}), Key::Vector(1, {9, 0, 0})}), 5,
                   {9, 0, 0, 0}},
        SampleCase{"two keys at one time jump",
                   Position({Key::Vector(0, {0, 0, 0}), Key::Vector(1, {1, 0, 0}), Key::Vector(1, {5, 0, 0}),
                             Key::Vector(2, {6, 0, 0})}),
                   1, {5, 0, 0, 0}},
        // Euler angles interpolate per angle, so a key of 360 spins a full turn.
        SampleCase{"Euler spins past 180",
                   {"", Property::Rotation, {Key::Vector(0, {0, 0, 0}), Key::Vector(1, {0, 360, 0})}}, 0.75f,
                   {0, 270, 0, 0}},
        SampleCase{"active holds until the next key",
                   {"", Property::Active, {Key::Active(0, true), Key::Active(1, false), Key::Active(2, true)}}, 1.99f,
                   {0, 0, 0, 0}}));

TEST(ClipTest, QuaternionKeysTakeTheShortestArc) {
  // 350 degrees about y is -10 degrees: half way is -5, not 175.
  Track track{"", Property::RotationQuaternion,
              {Key::Rotation(0, math::Identity()), Key::Rotation(1, math::Euler(0, 350, 0))}};
  // Sample() returns a plain Vec4 for every property; ToRotation() turns it into a rotation before
  // the comparison.
  Quat half = ToRotation(track.property, track.Sample(0.5f));
  EXPECT_NEAR(math::Angle(half, math::Euler(0, -5, 0)), 0, 1e-2f);
}

// The clip is 1 long. In order, the refused inputs are a track without keys, key times that run
// backwards (1, then 0.5), a negative key time, an event at 1.5 past the end, an event without a
// function, and a clip of negative length.
TEST(ClipTest, RejectsBadTracksAndEvents) {
  Clip clip("show", 1);
  EXPECT_THROW(clip.AddTrack({"Panel", Property::Position, {}}), std::invalid_argument);
  EXPECT_THROW(clip.AddTrack(Position({Key::Vector(1, {}), Key::Vector(0.5f, {})})), std::invalid_argument);
  EXPECT_THROW(clip.AddTrack(Position({Key::Vector(-0.1f, {})})), std::invalid_argument);
  EXPECT_THROW(clip.AddEvent({1.5f, "InvokeEvent", {}}), std::invalid_argument);
  EXPECT_THROW(clip.AddEvent({0.5f, "", {}}), std::invalid_argument);
  EXPECT_THROW(Clip("hide", -1), std::invalid_argument);
  // Matches the whole message, so rewording it breaks this test. It must name the track's target,
  // the property and the clip.
  EXPECT_THAT([&] { clip.AddTrack({"Panel", Property::Scale, {}}); },
              ::testing::ThrowsMessage<std::invalid_argument>(
                  ::testing::StrEq("Clip::AddTrack(): 'Panel' scale of clip 'show' has no keys")));
}

// Events go in at 1, 0 and 0.5. With the first and last places checked, "Middle" can only be in
// between.
TEST(ClipTest, KeepsEventsInTimeOrder) {
  Clip clip("show", 1);
  clip.AddEvent({1, "End", {}});
  clip.AddEvent({0, "Begin", {}});
  clip.AddEvent({0.5f, "Middle", {}});
  ASSERT_EQ(clip.events().size(), 3u);
  EXPECT_EQ(clip.events()[0].function, "Begin");
  EXPECT_EQ(clip.events()[2].function, "End");
}

}  // namespace
}  // namespace pv::anim
