// The camera's slide that keeps the loader, and what it drives to, inside the band of the screen.
#include <gtest/gtest.h>

#include <vector>

#include "game/minigames/driver/camera_framing.h"

namespace palvex::driver {
namespace {

// A band as the driver's camera has it: the lower part of a 56° view.
const FramingBand kBand{.side = 0.26f, .bottom = -0.23f, .top = 0.35f};

// A loader 15 ahead of the camera and a little below the middle of the view.
const std::vector<pv::Vec3> kLoader = {{-1, -1.5f, 14}, {1, -1.5f, 14}, {-1, 0.5f, 16}, {1, 0.5f, 16}};

// Every point seen from the camera after `move` lies inside the band (within rounding).
bool Inside(const std::vector<pv::Vec3>& points, pv::Vec3 move) {
  for (pv::Vec3 p : points) {
    pv::Vec3 seen = p - move;
    if (seen.z <= 0) return false;
    float x = seen.x / seen.z, y = seen.y / seen.z;
    if (x < -kBand.side - 1e-4f || x > kBand.side + 1e-4f || y < kBand.bottom - 1e-4f || y > kBand.top + 1e-4f) return false;
  }
  return true;
}

TEST(CameraFraming, TheLoaderAloneInTheBandLeavesTheCameraWhereItIs) {
  EXPECT_EQ(FramingMove(kLoader, {}, kBand, 10), pv::Vec3(0));
}

TEST(CameraFraming, ATargetAheadIsBroughtIntoTheBandWithTheLoader) {
  struct Case {
    const char* what;
    std::vector<pv::Vec3> target;
  };
  const Case cases[] = {
      {"far up the view", {{-1, 12, 30}, {1, 13, 32}}},
      {"far to the left", {{-12, 2, 26}, {-10, 3, 28}}},
      {"to the right, beyond the top", {{9, 9, 24}}},
  };
  for (const Case& c : cases) {
    pv::Vec3 move = FramingMove(kLoader, c.target, kBand, 20);
    EXPECT_TRUE(Inside(kLoader, move) && Inside(c.target, move)) << c.what;
    EXPECT_LT(move.z, 0) << c.what << ": it must back away to fit both";
  }
}

// Only the loader must be seen; the target as well as the camera may back away.
TEST(CameraFraming, ATargetOutOfReachNeverCostsTheLoader) {
  const std::vector<pv::Vec3> tooFar = {{-40, 20, 60}};
  pv::Vec3 move = FramingMove(kLoader, tooFar, kBand, 4);
  EXPECT_FLOAT_EQ(move.z, -4);
  EXPECT_TRUE(Inside(kLoader, move));
  EXPECT_FALSE(Inside(tooFar, move));
}

// A target behind the loader cannot be shown by backing away; the camera stays with the loader.
TEST(CameraFraming, ATargetBehindTheLoaderMovesNothing) {
  EXPECT_EQ(FramingMove(kLoader, std::vector<pv::Vec3>{{3, -4, 9}, {-3, -4, 4}}, kBand, 10), pv::Vec3(0));
}

}  // namespace
}  // namespace palvex::driver
