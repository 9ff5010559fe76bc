// The curve arithmetic and the sphere distribution, on their own.
#include <gtest/gtest.h>

#include "common/vector_expect.h"
#include "tech_art/bezier/bezier_curve.h"
#include "tech_art/bezier/even_sphere_distribution.h"

namespace palvex::tech_art {
namespace {

using pv::testing::ExpectNear;

// Checks the curve functions against hand-worked values on one arch-shaped cubic, and the sphere
// points against their poles and radius. The four points here serve the first two tests. The
// inverse lookup has its own straight segment, where x is 3t.
const pv::Vec3 kP0{0, 0, 0}, kP1{0, 2, 0}, kP2{4, 2, 0}, kP3{4, 0, 0};

TEST(BezierCurveTest, CubeReachesItsEndsAndClampsTheParameter) {
  struct Case {
    float t;
    pv::Vec3 expected;
  };
  // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x = 1.5 + 0.5 = 2 and y = 0.75 + 0.75 =
  // 1.5.
  for (Case c : {Case{0, kP0}, Case{1, kP3}, Case{-0.5f, kP0}, Case{1.5f, kP3}, Case{0.5f, {2, 1.5f, 0}}}) {
    SCOPED_TRACE(c.t);
    ExpectNear(BezierCurve::Cube(kP0, kP1, kP2, kP3, c.t), c.expected);
  }
}

TEST(BezierCurveTest, TangentIsTheDerivativeOfCube) {
  for (float t : {0.f, 0.3f, 0.7f, 1.f}) {
    SCOPED_TRACE(t);
    float h = 1e-3f;
    // Cube clamps its parameter, so the window is cut at 0 and 1; dividing by b - a keeps the
    // one-sided slope right.
    float a = std::max(0.f, t - h), b = std::min(1.f, t + h);
    pv::Vec3 numeric = (BezierCurve::Cube(kP0, kP1, kP2, kP3, b) - BezierCurve::Cube(kP0, kP1, kP2, kP3, a)) / (b - a);
    ExpectNear(BezierCurve::Tangent(kP0, kP1, kP2, kP3, t), numeric, 0.02f);
  }
}

TEST(BezierCurveTest, CubeInverseSamplesBelowOne) {
  // A straight, evenly parameterised segment along x from 0 to 3.
  const pv::Vec3 a{0, 0, 0}, b{1, 0, 0}, c{2, 0, 0}, d{3, 0, 0};
  float distance = 0;
  EXPECT_NEAR(BezierCurve::CubeInverse(a, b, c, d, {1.5f, 0.2f, 0}, distance), 0.5f, 0.01f);
  EXPECT_NEAR(distance, 0.2f, 0.02f);
  // Past the end the best sample is the last one below 1.
  EXPECT_NEAR(BezierCurve::CubeInverse(a, b, c, d, {5, 0, 0}, distance), 0.99f, 0.005f);
  // The sample at 0.99 sits at x = 2.97, which is 2.03 from the query.
  EXPECT_NEAR(distance, 2.0f + 3 * 0.01f, 0.005f);
}

TEST(EvenSphereDistributionTest, RunsFromPoleToPoleOnTheRadius) {
  ExpectNear(EvenSphereDistribution::Calculate(5, 0, 1), {0, 0, 1});
  ExpectNear(EvenSphereDistribution::Calculate(5, 4, 1), {0, 0, -1}, 1e-3f);
  ExpectNear(EvenSphereDistribution::Calculate(1, 0, 3), {0, 0, 0});
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(glm::length(EvenSphereDistribution::Calculate(7, i, 2.5f)), 2.5f, 1e-4f);
}

}  // namespace
}  // namespace palvex::tech_art
