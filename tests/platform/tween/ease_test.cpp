/*
 * Checks the easing curves at fixed inputs against hand-worked values and sends their names
 * through a round trip. A table pairs an ease with its value at 0.5, and one loop passes it
 * through Evaluate, ToString and ParseEase. The checks after the loop cover the default ease,
 * points off the middle and a name that must not parse.
 */
#include <gtest/gtest.h>

#include "platform/tween/ease.h"

namespace {

using pv::tween::Ease;

TEST(EaseTest, KnownValuesAtTheStartMiddleAndEnd) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  // Values at t = 0.5 worked out by hand from the curves' definitions.
  const Case cases[] = {
      {Ease::Linear, 0.5f},        {Ease::InSine, 0.2928932f},  {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},     {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},    {Ease::InQuart, 0.0625f},    {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},    {Ease::InQuint, 0.03125f},   {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},    {Ease::InExpo, 0.03125f},    {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},     {Ease::InCirc, 0.1339746f},  {Ease::OutCirc, 0.8660254f},
      {Ease::InOutCirc, 0.5f},     {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},     {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f},  {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},
  };
  for (const Case& c : cases) {
    auto name = pv::tween::ToString(c.ease);
    EXPECT_FLOAT_EQ(pv::tween::Evaluate(c.ease, 0), 0) << name;
    // InBack and InElastic are below 0 here and their Out counterparts above 1, so Evaluate must
    // not clamp its result to 0..1.
    EXPECT_NEAR(pv::tween::Evaluate(c.ease, 0.5f), c.atHalf, 2e-6f) << name;
    EXPECT_FLOAT_EQ(pv::tween::Evaluate(c.ease, 1), 1) << name;
    EXPECT_EQ(pv::tween::ParseEase(name), c.ease) << name;
  }
  EXPECT_EQ(pv::tween::kDefaultEase, Ease::OutQuad);
  EXPECT_FLOAT_EQ(pv::tween::Evaluate(Ease::InCubic, 0.25f), 0.015625f);
  // The InOut curves in the table give 0.5 at the middle, so their shape shows only off it: 4 *
  // 0.25^3 = 0.0625 on the way in, and 1 - 0.0625 = 0.9375 on the way out.
  EXPECT_FLOAT_EQ(pv::tween::Evaluate(Ease::InOutCubic, 0.25f), 0.0625f);
  EXPECT_FLOAT_EQ(pv::tween::Evaluate(Ease::InOutCubic, 0.75f), 0.9375f);
  EXPECT_EQ(pv::tween::ParseEase("inCubic"), std::nullopt);
}

}  // namespace
