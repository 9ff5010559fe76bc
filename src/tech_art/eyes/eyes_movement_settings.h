// EyesMovementSettings: how eye movements blend in and glide. `startDuration` seconds and
// `startCurve` shape the blend of the eyes' weight when a movement starts or stops;
// `movementDuration` seconds and `movementCurve` shape each glide of the focus point. Curves are
// eases by name ("InOutSine").
// Depends on the content registry and the tween eases.
#pragma once

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/tween/ease.h"
#include "platform/tween/ease_names.h"

namespace palvex::tech_art {

class EyesMovementSettings : public pv::assets::SettingsAsset {
 public:
  float startDuration = 0.5f;
  pv::tween::Ease startCurve = pv::tween::Ease::InOutSine;
  float movementDuration = 0.3f;
  pv::tween::Ease movementCurve = pv::tween::Ease::InOutSine;

  float StartDuration() const { return startDuration; }
  float MovementDuration() const { return movementDuration; }
  float EvaluateStart(float t) const { return pv::tween::Evaluate(startCurve, t); }
  float EvaluateMovement(float t) const { return pv::tween::Evaluate(movementCurve, t); }

  void VisitFields(pv::assets::FieldReader& f) {
    f("startDuration", startDuration)("startCurve", startCurve);
    f("movementDuration", movementDuration)("movementCurve", movementCurve);
  }
};

}  // namespace palvex::tech_art
