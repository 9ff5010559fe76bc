// LoadingForkliftSettings: the forklift's tuning ("LoadingForkliftSettings"; distances in world
// units, times in seconds), each field readable through a property of the same name:
//   movementDuration, elevationDuration  how much the track and the fork height states (0..1)
//                                        change per second at full lever deflection
//   minForkPosition, maxForkPosition     the fork's local position at height state 0 and 1
//   gameOverDistance, gameCompleteDistance  z offsets from the rack at which the forklift stops
//                                        when the fork is at a wrong height / unloads correctly
//   forkUnloadingTweenDuration, forkliftUnloadingTweenDuration  the fork's and the forklift's
//                                        moves to the rack
//   afterUnloadingTweenOffset, afterUnloadingTweenSpeed  the back-off after a correct unloading
//   topGameOverDelay                     wait before the rack collapses (both wrong heights)
//   dashSafeDistance, dashSpeed, dashPositionOffset, delayAfterDash  the lunge when the fork is
//                                        outside the rack's zone: closest approach to the rack
//                                        face, speed, forward length, wait before the failure
//   cargoShotDirection                   velocity change given to the thrown load
// Speeds must be positive (the content check says so). Depends on platform/assets.
#pragma once

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/engine/math.h"

namespace palvex {

class LoadingForkliftSettings : public pv::assets::SettingsAsset {
 public:
  float MovementDuration() const { return movementDuration; }
  float ElevationDuration() const { return elevationDuration; }
  pv::Vec3 MinForkPosition() const { return minForkPosition; }
  pv::Vec3 MaxForkPosition() const { return maxForkPosition; }
  float GameOverDistance() const { return gameOverDistance; }
  float GameCompleteDistance() const { return gameCompleteDistance; }
  float ForkUnloadingTweenDuration() const { return forkUnloadingTweenDuration; }
  float ForkliftUnloadingTweenDuration() const { return forkliftUnloadingTweenDuration; }
  float AfterUnloadingTweenOffset() const { return afterUnloadingTweenOffset; }
  float AfterUnloadingTweenSpeed() const { return afterUnloadingTweenSpeed; }
  float TopGameOverDelay() const { return topGameOverDelay; }
  float DashSafeDistance() const { return dashSafeDistance; }
  float DashSpeed() const { return dashSpeed; }
  float DashPositionOffset() const { return dashPositionOffset; }
  float DelayAfterDash() const { return delayAfterDash; }
  pv::Vec3 CargoShotDirection() const { return cargoShotDirection; }

  float movementDuration = 1;
  float elevationDuration = 1;
  pv::Vec3 minForkPosition{0, 0, 0};
  pv::Vec3 maxForkPosition{0, 0, 0};
  float gameOverDistance = -3.2f;
  float gameCompleteDistance = -2.8f;
  float forkUnloadingTweenDuration = 1;
  float forkliftUnloadingTweenDuration = 1;
  float afterUnloadingTweenOffset = -2;
  float afterUnloadingTweenSpeed = 3;
  float topGameOverDelay = 0;
  float dashSafeDistance = 1.7f;
  float dashSpeed = 3;
  float dashPositionOffset = 1.5f;
  float delayAfterDash = 1.5f;
  pv::Vec3 cargoShotDirection{0, 1.2f, 5};

  void VisitFields(pv::assets::FieldReader& f) {
    f("movementDuration", movementDuration)("elevationDuration", elevationDuration);
    f("minForkPosition", minForkPosition)("maxForkPosition", maxForkPosition);
    f("gameOverDistance", gameOverDistance)("gameCompleteDistance", gameCompleteDistance);
    f("forkUnloadingTweenDuration", forkUnloadingTweenDuration)("forkliftUnloadingTweenDuration", forkliftUnloadingTweenDuration);
    f("afterUnloadingTweenOffset", afterUnloadingTweenOffset)("afterUnloadingTweenSpeed", afterUnloadingTweenSpeed);
    f("topGameOverDelay", topGameOverDelay)("dashSafeDistance", dashSafeDistance)("dashSpeed", dashSpeed);
    f("dashPositionOffset", dashPositionOffset)("delayAfterDash", delayAfterDash)("cargoShotDirection", cargoShotDirection);
  }
};

}  // namespace palvex
