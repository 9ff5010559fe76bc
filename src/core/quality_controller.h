// QualityController: chooses the frame rate the loop aims for when the project scope initialises,
// 30 frames per second on a weak device, else 60. Depends on IsDeviceWeakChecker and the engine
// (Engine::Current()).
#pragma once

#include "platform/di/lifecycle.h"

namespace palvex {

class QualityController : public pv::di::IInitializable {
 public:
  void Initialize() override { UpdateTargetFrameRate(); }
  void UpdateTargetFrameRate();

  static int TargetFrameRateFor(bool deviceIsWeak) { return deviceIsWeak ? 30 : 60; }
};

}  // namespace palvex
