// BaseEyesMovement: moves an EyesHandler's focus point. Starting a movement blends the eyes' weight
// up to 1 over the settings' start duration and lets the movement drive the focus (OnStart);
// stopping ends the drive (OnStop) and blends the weight back to 0, after which the movement is
// idle again. While moving, every frame hands the movement's focus point to the handler.
// Blends start from the handler's weight as it is, so a stop halfway through a start turns back
// from there. Without settings the built-in defaults apply; without a handler nothing moves.
// Depends on the engine core, routines, EyesHandler and EyesMovementSettings.
#pragma once

#include <functional>
#include <memory>

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/tasks/routine.h"
#include "tech_art/eyes/eyes_handler.h"
#include "tech_art/eyes/eyes_movement_settings.h"

namespace palvex::tech_art {

class BaseEyesMovement : public pv::Component {
 public:
  std::shared_ptr<EyesMovementSettings> settings;

  virtual void Init(EyesHandler& handler);
  // The point to move toward; the movement starts from the handler's current focus.
  virtual void SetTarget(const pv::Vec3& target);
  virtual void StartMovement();
  virtual void StopMovement();
  // Copies the movement's focus point into the handler (every frame while moving).
  virtual void UpdateHandler();

  bool moving() const { return moving_; }
  float weight() const { return weight_; }
  const pv::Vec3& currFocusPos() const { return currFocusPos_; }
  const pv::Vec3& targetFocusPos() const { return targetFocusPos_; }

  void VisitFields(pv::assets::FieldReader& f) { f("settings", settings); }

 protected:
  virtual void OnStart() = 0;
  virtual void OnStop() = 0;
  void Update() override;

  const EyesMovementSettings& Settings() const;
  // Progress 0..1 of `elapsed` seconds over `duration` (1 for a duration that is not positive).
  static float Progress(double elapsed, float duration);

  pv::Handle<EyesHandler> handler;
  pv::Vec3 currFocusPos_{0};
  pv::Vec3 targetFocusPos_{0};

 private:
  void BlendWeight(float to, std::function<void()> then);
  pv::Routine WeightBlend(float from, float to, std::function<void()> then);

  float weight_ = 0;
  bool moving_ = false;
  pv::RoutineId weightRoutine_ = 0;
};

}  // namespace palvex::tech_art
