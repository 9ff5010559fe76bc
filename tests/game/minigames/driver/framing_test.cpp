// What the driver sees: the loader, and its target once near, stay in the band of the screen that
// the HUD (top) and the control panel (bottom) leave free, and so do the pallet at the start and the
// far truck right after the pickup; the shed's roof stays hidden while the loader is under it and
// just past it; each zone's arrow marks its zone, not a bomb near it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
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

// The share of the width between a point and the nearer side of the screen (negative: off it).
float FromSide(DriverStage& stage, pv::Vec3 world) {
  float x = OnScreen(stage, world).x / float(stage.Object("Camera").GetComponent<pv::render::Camera>()->targetSize().x);
  return std::min(x, 1 - x);
}

// The HUD takes the top 12 % of a portrait screen, the panel the bottom 28 %.
constexpr float kTop = 0.12f, kBottom = 0.72f;
// Every phone shape, a 16:9 one and taller ones alike: a taller screen is narrower in world units
// at the same vertical field, so the camera must not lose the sides there.
const glm::ivec2 kPhones[] = {{540, 960}, {540, 1170}, {720, 1280}};
constexpr int kLayouts = 3;

// Runs `check` on a new driver game past its tutorial, on every phone shape and every layout;
// `where` names the case.
void OnEveryPhoneAndLayout(const std::function<void(DriverStage& stage, const std::string& where)>& check) {
  for (glm::ivec2 size : kPhones) {
    for (int subLevel = 1; subLevel <= kLayouts; ++subLevel) {
      DriverStage stage;
      pv::render::RenderSystem::Get(stage.engine.engine()).SetScreenSize(size, 1);
      stage.storage.SkipTutorial();
      stage.Start(subLevel);
      check(stage, std::to_string(size.x) + "x" + std::to_string(size.y) + " layout " + std::to_string(subLevel));
    }
  }
}

// Where points were seen over some frames: the highest and the lowest (shares of the height from
// the top) and the nearest to a side (share of the width).
struct Sighting {
  float highest = 1, lowest = 0, nearestSide = 0.5f;

  void See(DriverStage& stage, pv::Vec3 point) {
    highest = std::min(highest, FromTop(stage, point));
    lowest = std::max(lowest, FromTop(stage, point));
    nearestSide = std::min(nearestSide, FromSide(stage, point));
  }
  // Between the HUD and the panel, inside the sides.
  void ExpectInTheBand(const std::string& what) const {
    EXPECT_GT(highest, kTop) << what << " went under the HUD";
    EXPECT_LT(lowest, kBottom) << what << " went under the panel";
    EXPECT_GT(nearestSide, 0.02f) << what << " went off the side";
  }
};

TEST(DriverFraming, TheLoaderAndItsNearTargetStayBetweenTheHudAndThePanel) {
  OnEveryPhoneAndLayout([](DriverStage& stage, const std::string& where) {
    pv::Vec3 truck = stage.Object("Truck").transform().position();
    float highest = 1, lowest = 0, truckHighest = 1, nearestSide = 0.5f;
    // Sampled every frame the player drives, once the camera has settled behind the loader.
    stage.Wait(1.5);
    auto sample = [&] {
      if (!stage.Joystick().interactable()) return;  // set down: the game is won
      pv::Transform& loaderAt = stage.Loader().transform();
      float loader = FromTop(stage, loaderAt.position() + pv::Vec3(0, 1, 0));
      highest = std::min(highest, loader);
      lowest = std::max(lowest, loader);
      for (float side : {-1.f, 1.f}) nearestSide = std::min(nearestSide, FromSide(stage, loaderAt.TransformPoint({side, 1, 0})));
      pv::Vec3 at = loaderAt.position();
      if (glm::length(pv::Vec2(at.x - truck.x, at.z - truck.z)) < 7) {
        pv::Vec3 truckTop = truck + pv::Vec3(0, 2.2f, 2.6f);
        truckHighest = std::min(truckHighest, FromTop(stage, truckTop));
        for (float side : {-1.25f, 1.25f}) nearestSide = std::min(nearestSide, FromSide(stage, truck + pv::Vec3(side, 1.85f, 0.4f)));
      }
    };
    stage.onFrame = sample;
    ASSERT_TRUE(stage.Play(60)) << where;
    EXPECT_GT(highest, kTop) << where << ": the loader went under the HUD";
    EXPECT_LT(lowest, kBottom) << where << ": the loader went under the panel";
    EXPECT_GT(truckHighest, kTop) << where << ": the truck went under the HUD as the loader neared it";
    EXPECT_GT(nearestSide, 0.02f) << where << ": the loader or its near truck's bed went off the side";
  });
}

// At the start the player must see the pallet to drive to, and its arrow, between the HUD and the
// panel, inside the sides: on a layout that starts the loader facing away from it, too.
TEST(DriverFraming, ThePalletAndItsArrowAreInSightAtTheStart) {
  OnEveryPhoneAndLayout([](DriverStage& stage, const std::string& where) {
    pv::Transform& pallet = stage.Object("LoadingZone").transform();
    pv::Transform& arrow = stage.Object("LoadingZone/Arrow").transform();
    Sighting seen;
    stage.onFrame = [&] {
      for (float x : {-0.63f, 0.63f}) {
        for (float z : {-0.63f, 0.63f}) seen.See(stage, pallet.TransformPoint({x, 0, z}));
      }
      seen.See(stage, arrow.position() + pv::Vec3(0, 0.45f, 0));
    };
    stage.Wait(0.5);
    seen.ExpectInTheBand(where + ": the pallet or its arrow");
  });
}

// Right after the pickup the truck is still far off: the player must see where to drive, the whole
// truck and its arrow between the HUD and the panel, inside the sides.
TEST(DriverFraming, TheFarTruckAndItsArrowAreInSightRightAfterThePickup) {
  OnEveryPhoneAndLayout([](DriverStage& stage, const std::string& where) {
    pv::Transform& truck = stage.Object("Truck").transform();
    pv::Transform& arrow = stage.Object("Truck/Arrow").transform();
    const double& now = stage.engine->time().time;
    double pickedUpAt = -1;
    float nearest = 1e9f;
    Sighting seen;
    stage.onFrame = [&] {
      if (pickedUpAt < 0 && stage.CargoOnFork()) pickedUpAt = now;
      // From the moment the camera has had time to glide out to the truck, for a second of driving.
      if (pickedUpAt < 0 || now < pickedUpAt + 0.75 || now > pickedUpAt + 1.75) return;
      nearest = std::min(nearest, glm::distance(stage.LoaderXZ(), pv::Vec2(truck.position().x, truck.position().z)));
      // The cab's far top corners, the bed's near top corners and the arrow's tip.
      for (pv::Vec3 point : {truck.TransformPoint({-1.25f, 2.9f, 6.4f}), truck.TransformPoint({1.25f, 2.9f, 6.4f}),
                             truck.TransformPoint({-1.25f, 2.2f, 0.4f}), truck.TransformPoint({1.25f, 2.2f, 0.4f}),
                             arrow.position() + pv::Vec3(0, 0.45f, 0)}) {
        seen.See(stage, point);
      }
    };
    ASSERT_TRUE(stage.Play(60)) << where;
    ASSERT_GE(pickedUpAt, 0) << where;
    EXPECT_GT(nearest, 12) << where << ": the truck was not far after the pickup";
    seen.ExpectInTheBand(where + ": the far truck or its arrow");
  });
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
