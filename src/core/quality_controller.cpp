/*
 * Turns the cached weak-device answer into an engine frame rate; repeated calls give the same
 * rate.
 */
#include "core/quality_controller.h"

#include "core/is_device_weak_checker.h"
#include "platform/engine/engine.h"

namespace palvex {

void QualityController::UpdateTargetFrameRate() {
  pv::Engine::Current().SetTargetFrameRate(TargetFrameRateFor(IsDeviceWeakChecker::IsDeviceWeak()));
}

}  // namespace palvex
