// What the driver sees: the loader, and its target once near, stay in the band of the screen that
// the HUD (top) and the control panel (bottom) leave free; the shed's roof stays hidden while the
// loader is under it and just past it; each zone's arrow marks its zone, not a bomb near it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "driver_stage.h"
#include "game/minigames/driver/bomb.h"
#include "game/minigames/driver/zones.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace palvex::driver::testing {
namespace {

pv::Vec2 OnScreen(DriverStage& stage, pv::Vec3 world) {
  pv::Vec3 screen = stage.Object("Camera").GetComponent<pv::render::Camera>()->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

// The screen point's height as a share of the screen, from the top.
float FromTop(DriverStage& stage, pv::Vec3 world) {
  return 1 - OnScreen(stage, world).y / float(stage.Object("Camera").GetComponent<pv::render::Camera>()->targetSize().y);
}

// On every phone shape, a 16:9 one and taller ones alike: a taller screen is narrower in world
// units at the same vertical field, so the camera must not lose the sides there.
TEST(DriverFraming, TheLoaderAndItsNearTargetStayBetweenTheHudAndThePanel) {
  // The HUD takes the top 12 % of a portrait screen, the panel the bottom 28 %.
  constexpr float kTop = 0.12f, kBottom = 0.72f;
  for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(540, 1170), glm::ivec2(720, 1280)}) {
    for (int subLevel = 1; subLevel <= 3; ++subLevel) {
      DriverStage stage;
      pv::render::RenderSystem::Get(stage.engine.engine()).SetScreenSize(size, 1);
      stage.storage.SkipTutorial();
      stage.Start(subLevel);
      std::string where = std::to_string(size.x) + "x" + std::to_string(size.y) + " layout " + std::to_string(subLevel);
      pv::Vec3 truck = stage.Object("Truck").transform().position();
      float highest = 1, lowest = 0, truckHighest = 1, nearestSide = 0.5f;
      // The share of the width between a point and the nearer side of the screen (negative: off it).
      auto fromSide = [&](pv::Vec3 world) {
        float x = OnScreen(stage, world).x / float(size.x);
        return std::min(x, 1 - x);
      };
      // Sampled every frame the player drives, once the camera has settled behind the loader.
      stage.Wait(1.5);
      auto sample = [&] {
        if (!stage.Joystick().interactable()) return;  // set down: the game is won
        pv::Transform& loaderAt = stage.Loader().transform();
        float loader = FromTop(stage, loaderAt.position() + pv::Vec3(0, 1, 0));
        highest = std::min(highest, loader);
        lowest = std::max(lowest, loader);
        for (float side : {-1.f, 1.f}) nearestSide = std::min(nearestSide, fromSide(loaderAt.TransformPoint({side, 1, 0})));
        pv::Vec3 at = loaderAt.position();
        if (glm::length(pv::Vec2(at.x - truck.x, at.z - truck.z)) < 7) {
          pv::Vec3 truckTop = truck + pv::Vec3(0, 2.2f, 2.6f);
          truckHighest = std::min(truckHighest, FromTop(stage, truckTop));
          for (float side : {-1.25f, 1.25f}) nearestSide = std::min(nearestSide, fromSide(truck + pv::Vec3(side, 1.85f, 0.4f)));
        }
      };
      stage.onFrame = sample;
      ASSERT_TRUE(stage.Play(60)) << where;
      EXPECT_GT(highest, kTop) << where << ": the loader went under the HUD";
      EXPECT_LT(lowest, kBottom) << where << ": the loader went under the panel";
      EXPECT_GT(truckHighest, kTop) << where << ": the truck went under the HUD as the loader neared it";
      EXPECT_GT(nearestSide, 0.02f) << where << ": the loader or its near truck's bed went off the side";
    }
  }
}

// Seen from behind and above, a roof hides what has just driven out from under it.
TEST(DriverFraming, TheShedsRoofStaysHiddenWhileTheLoaderIsUnderItAndJustPast) {
  DriverStage stage;
  stage.storage.SkipTutorial();
  stage.Start(1);
  ASSERT_TRUE(stage.PickUpCargo());
  EXPECT_TRUE(stage.Shown("Shed/Roof")) << "hidden with the loader far from the shed";
  stage.TapFork();
  stage.Wait(0.6);
  pv::Vec3 shed = stage.Object("Shed").transform().position();
  int shownNear = 0;
  // Under the roof (it spans z ±1.8 about the shed) and up to 2.5 past its edge.
  stage.onFrame = [&] {
    float z = stage.Loader().transform().position().z - shed.z;
    if (z > -1.8f && z < 1.8f + 2.5f && stage.Shown("Shed/Roof")) ++shownNear;
  };
  ASSERT_TRUE(stage.CarryCargoToTruck());
  stage.onFrame = {};
  EXPECT_EQ(shownNear, 0) << "frames the roof showed over the loader";
}

// An arrow floats over its zone; seen from the loader's camera it must sit on its zone (within a
// few pixels of it, 540 wide), not on a bomb beyond it.
TEST(DriverFraming, EachArrowIsSeenNearerItsZoneThanAnyBomb) {
  for (int subLevel = 1; subLevel <= 3; ++subLevel) {
    DriverStage stage;
    stage.storage.SkipTutorial();
    stage.Start(subLevel);
    stage.Wait(1.5);
    int misleading = 0;
    auto* camera = stage.Object("Camera").GetComponent<pv::render::Camera>();
    auto check = [&](const char* arrow, pv::Vec3 target) {
      pv::Vec3 seen = camera->WorldToScreenPoint(target);
      glm::vec2 size = camera->targetSize();
      if (!stage.Shown(arrow) || seen.z <= 0 || seen.x < 0 || seen.y < 0 || seen.x > size.x || seen.y > size.y) return;
      pv::Vec2 at = OnScreen(stage, stage.Object(arrow).transform().position());
      // Drawn on its zone (a few pixels off at a distance) is fine whatever lies beyond.
      float toTarget = glm::length(at - OnScreen(stage, target));
      if (toTarget < 32) return;
      for (Bomb* bomb : stage.Game().sceneObject().GetComponentsInChildren<Bomb>()) {
        if (glm::length(at - OnScreen(stage, bomb->transform().position())) < toTarget) ++misleading;
      }
    };
    pv::Vec3 cargo = stage.Object("LoadingZone/Cargo").transform().position() + pv::Vec3(0, 0.45f, 0);
    pv::Vec3 truck = stage.Object("Truck").transform().TransformPoint({0, 1.5f, 1.2f});
    stage.onFrame = [&] {
      check("LoadingZone/Arrow", cargo);
      check("Truck/Arrow", truck);
    };
    ASSERT_TRUE(stage.Play(60)) << "layout " << subLevel;
    EXPECT_EQ(misleading, 0) << "layout " << subLevel << ": frames an arrow was seen nearer a bomb than its zone";
  }
}

}  // namespace
}  // namespace palvex::driver::testing
