// EyesHandler: turns a character's two eyes toward a shared focus point. Each eye aims a little to
// its own side of the point (a quarter of the eye distance, times `focusScale`), its direction is
// kept inside a cone around the head's forward by the post-processor, and every frame, after all
// updates, each eye turns `weight` of the way from its current forward to that direction.
// Editor-set: `headRoot` (the head; the handler's own object when unset), `left`, `right` (the eye
// objects), `focusDistance`, `focusScale`, `focusPos` (the focus point in world space) and
// `eyePostProcessor`. Without eyes it does nothing; without a post-processor directions are not
// clamped.
// Depends on the engine core and BaseEyePostProcessor.
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace palvex::tech_art {

class BaseEyePostProcessor;

class EyesHandler : public pv::Component {
 public:
  pv::Handle<pv::SceneObject> headRoot;
  pv::Handle<pv::SceneObject> left;
  pv::Handle<pv::SceneObject> right;
  float focusDistance = 1;
  float focusScale = 1;
  pv::Handle<BaseEyePostProcessor> eyePostProcessor;

  // The head's transform.
  pv::Transform& Transform() const;
  float FocusDistance() const { return focusDistance; }
  const pv::Vec3& EyesPos() const { return eyesPos_; }
  const pv::Vec3& FocusPos() const { return focusPos_; }
  const pv::Vec3& LeftFocus() const { return leftFocus_; }
  const pv::Vec3& RightFocus() const { return rightFocus_; }
  const pv::Vec3& LeftDir() const { return leftDir_; }
  const pv::Vec3& RightDir() const { return rightDir_; }
  float Weight() const { return weight_; }
  // The post-processor's cone half-angle in degrees (its default when there is none).
  float Constraint() const;

  // Takes `root` as the head and puts the focus straight ahead of the eyes.
  void Init(pv::SceneObject& root);
  // The focus `focusDistance` ahead of the eyes along the head's forward, at scale 1.
  void ResetTarget();
  void SetFocusTarget(const pv::Vec3& target);
  void SetFocusScale(float scale);
  // How far the eyes turn toward their directions each frame: 0 keeps them, 1 aims them fully.
  void SetWeight(float weight) { weight_ = weight; }
  // The midpoint of the eyes in world space.
  pv::Vec3 GetEyesPos() const;
  // Recomputes each eye's focus and direction, the eyes' midpoint and the focus distance.
  void UpdateTargets();
  // Clamps the directions and turns the eyes (done every frame after all updates).
  void TurnEyes();

  void VisitFields(pv::assets::FieldReader& f);

 protected:
  void Awake() override { UpdateTargets(); }
  void LateUpdate() override { TurnEyes(); }

 private:
  bool HasEyes() const { return left && right; }

  pv::Vec3 eyesPos_{0};
  pv::Vec3 focusPos_{0};
  pv::Vec3 leftFocus_{0}, rightFocus_{0};
  float weight_ = 1;
  pv::Vec3 leftDir_{0, 0, 1}, rightDir_{0, 0, 1};
};

}  // namespace palvex::tech_art
