// EyesStraightMovement: glides the focus once, over the settings' movement duration along their
// movement curve, from where the handler looks to the target, and stays there.
// Depends on BaseEyesMovement.
#pragma once

#include "tech_art/eyes/eyes_movement.h"

namespace palvex::tech_art {

class EyesStraightMovement : public BaseEyesMovement {
 protected:
  void OnStart() override;
  void OnStop() override;

 private:
  pv::Routine Glide(pv::Vec3 from);
  pv::RoutineId glide_ = 0;
};

}  // namespace palvex::tech_art
