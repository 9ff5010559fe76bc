// BaseEyePostProcessor: keeps an eye's direction inside a cone of `constraint` degrees around the
// head's forward axis. Subclasses reshape the direction first (OnPostProcess); the base leaves it.
// It finds the EyesHandler on its own object when none is set.
// Depends on the engine core and EyesHandler (for the head).
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace palvex::tech_art {

class EyesHandler;

class BaseEyePostProcessor : public pv::Component {
 public:
  static constexpr float kDefaultConstraint = 20;

  pv::Handle<EyesHandler> handler;
  float constraint = kDefaultConstraint;

  float Constraint() const { return constraint; }
  void Init(EyesHandler& eyes);
  // ClampDirection(OnPostProcess(eyeDir)).
  pv::Vec3 PostProcess(const pv::Vec3& eyeDir) const { return ClampDirection(OnPostProcess(eyeDir)); }
  virtual pv::Vec3 OnPostProcess(const pv::Vec3& eyeDir) const { return eyeDir; }
  // A direction inside the cone comes back as it is; one outside it moves to the nearest direction
  // on the cone's rim, normalised. One pointing behind the head goes to the rim in its own azimuth
  // (straight behind: the head's forward).
  pv::Vec3 ClampDirection(const pv::Vec3& dir) const;

  void VisitFields(pv::assets::FieldReader& f);

 protected:
  void Awake() override;
};

}  // namespace palvex::tech_art
