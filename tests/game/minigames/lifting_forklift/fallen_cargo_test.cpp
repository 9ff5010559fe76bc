// What a fork height does to a box: its zones, both ends included, green before yellow.
#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "game/minigames/lifting_forklift/fallen_cargo.h"
#include "platform/engine/scene_object.h"

namespace palvex {
namespace {

TEST(FallenCargo, AHeightFallsInTheGreenZoneFirstThenTheYellowThenBelowOrAbove) {
  pv::testing::TestEngine t;
  FallenCargo& box = t->CreateObject("Box").AddComponent<FallenCargo>();
  box.greenZone.UpdateLimits(1.0f, 2.5f);  // reaches above the yellow zone
  box.yellowZone.UpdateLimits(0.5f, 2.0f);
  struct Case {
    float height;
    LiftingResult expected;
  };
  for (Case c : {Case{1.0f, LiftingResult::Ideal}, Case{2.5f, LiftingResult::Ideal}, Case{2.2f, LiftingResult::Ideal},
                 Case{0.5f, LiftingResult::Satisfied}, Case{0.99f, LiftingResult::Satisfied},
                 Case{0.49f, LiftingResult::Deficiency}, Case{-1.0f, LiftingResult::Deficiency},
                 Case{2.51f, LiftingResult::Overturn}}) {
    EXPECT_EQ(box.PredicateNextBehaviour(c.height), c.expected) << "height " << c.height;
  }
}

}  // namespace
}  // namespace palvex
