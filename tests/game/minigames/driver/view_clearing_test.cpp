// The yard's view clearing: a rack the camera's rays hit swaps its model for its shadow for 100
// frames; the racks on the layer "CameraObstacle" in the real template all carry one.
#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "driver_stage.h"
#include "game/minigames/driver/invisible_rack.h"
#include "platform/engine/scene_object.h"

namespace palvex::driver {
namespace {

TEST(InvisibleRack, AHiddenRackComesBackAHundredFramesAfterTheLastHide) {
  pv::testing::TestEngine t;
  pv::SceneObject& rack = t->CreateObject("Rack");
  pv::SceneObject& model = t->CreateObject("Model");
  pv::SceneObject& shadow = t->CreateObject("Shadow");
  shadow.SetActive(false);
  auto& component = rack.AddComponent<InvisibleRack>();
  component.model = model.handle();
  component.shadow = shadow.handle();
  t.Frames(1);
  component.Hide();
  t.Frames(50);
  component.Hide();  // hit again: the count starts over
  t.Frames(99);
  EXPECT_FALSE(model.activeSelf());
  EXPECT_TRUE(shadow.activeSelf());
  t.Frames(1);
  EXPECT_TRUE(model.activeSelf());
  EXPECT_FALSE(shadow.activeSelf());
}

TEST(InvisibleRack, ARackBetweenTheCameraAndTheLoaderIsHidden) {
  testing::DriverStage stage;
  stage.storage.SkipTutorial();
  stage.Start(1);
  pv::SceneObject& rack = stage.Object("Racks/Rack3");
  stage.engine.Frames(2);
  EXPECT_TRUE(stage.Shown("Racks/Rack3/Model"));
  // Park the loader just beyond the rack, seen from the camera over it.
  stage.Loader().transform().SetPosition(rack.transform().position() + pv::Vec3(0, 0, 2.5f));
  stage.Wait(1.5);
  EXPECT_FALSE(stage.Shown("Racks/Rack3/Model"));
  EXPECT_TRUE(stage.Shown("Racks/Rack3/Shadow"));
}

}  // namespace
}  // namespace palvex::driver
