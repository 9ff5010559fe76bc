// The eight movement model on a kinematic body, steered through the example component by real
// touches in the headless engine, and its speed against the settings.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "common_modules/input_movement/eight_movement_model.h"
#include "common_modules/input_movement/player_movement_example.h"
#include "input_stage.h"
#include "platform/engine/transform.h"

namespace palvex::testing {
namespace {

using pv::TouchPhase;

// Puts the example component on a kinematic body and keeps pointers to its model, settings and
// transform, which both tests read.
class EightMovementTest : public ::testing::Test {
 protected:
  EightMovementTest() {
    pv::SceneObject& player = stage.scene.CreateObject("Player");
    auto& body = player.AddComponent<pv::physics::Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& example = player.AddComponent<PlayerMovementExample>();
    // The body is handed to the component before the scope is built, and the model is asked for
    // only afterwards.
    example.rigidbody = pv::HandleOf(body);
    stage.Build();
    // The cast gives null when the component runs another model, so each test asserts on the
    // pointer before using it.
    model = dynamic_cast<EightMovementModel*>(example.model());
    settings = &stage.scope.Resolve<MovementSettings>();
    transform = &player.transform();
  }
  // Runs for the time, checking the speed limit every frame.
  void Run(double seconds) {
    // Frames are stepped one at a time, because a check at the end alone would miss a brief excess
    // of speed. The margin allows for float rounding.
    for (double end = stage.t->time().time + seconds; stage.t->time().time < end;) {
      stage.Frames();
      EXPECT_LE(model->speed(), settings->MaxSpeed() + 1e-4f);
    }
  }
  // For a unit axis this is the cosine of the angle to the heading: 1 when aligned, 0 when square
  // to it. A result above 0.99 means within about 8 degrees.
  float Along(const pv::Vec3& axis) const { return glm::dot(transform->forward(), axis); }

  InputStage stage;
  EightMovementModel* model = nullptr;
  const MovementSettings* settings = nullptr;
  pv::Transform* transform = nullptr;
};

TEST_F(EightMovementTest, TheBodyFollowsTheDragThenKeepsGoingWithTheConstantForce) {
  ASSERT_NE(model, nullptr);
  Run(0.5);
  EXPECT_GT(transform->position().z, 0) << "it starts forward";
  EXPECT_GT(Along({0, 0, 1}), 0.99f);

  stage.Touch(1, TouchPhase::Began, {270, 480});
  stage.Frames();
  stage.Touch(1, TouchPhase::Moved, {330, 480});  // to the right
  // Taken before any frame has handled the move, so the distance covers the whole turn.
  pv::Vec3 before = transform->position();
  Run(1);
  EXPECT_GT(Along({1, 0, 0}), 0.99f) << "it turns toward the drag";
  EXPECT_GT(transform->position().x - before.x, 0.5f);
  EXPECT_GT(model->speed(), settings->MaxSpeed() * 0.5f) << "a held drag keeps pushing";

  stage.Touch(1, TouchPhase::Ended, {330, 480});
  Run(2);
  pv::Vec3 constant = glm::normalize(settings->ConstantForce());
  EXPECT_GT(Along(constant), 0.99f) << "once lifted, the constant force steers";
  before = transform->position();
  Run(1);
  // The dot product with a unit vector measures the distance travelled along it, so sideways drift
  // does not count.
  EXPECT_GT(glm::dot(transform->position() - before, constant), 0.1f) << "and it keeps moving";
}

// Repeats the drag that turns the body toward +x in the test above; a heading still at +z shows
// that the model ignored it.
TEST_F(EightMovementTest, AStoppedModelNoLongerHearsTheInput) {
  ASSERT_NE(model, nullptr);
  stage.Frames();  // the example starts the model on its first frame
  model->Stop();
  stage.Touch(1, TouchPhase::Began, {270, 480});
  stage.Frames();
  stage.Touch(1, TouchPhase::Moved, {330, 480});
  Run(1);
  EXPECT_GT(Along({0, 0, 1}), 0.99f) << "still the starting heading";
}

}  // namespace
}  // namespace palvex::testing
