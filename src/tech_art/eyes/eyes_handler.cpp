/*
 * Aims two eye objects at one focus point in two stages. The setters store their value and call
 * UpdateTargets, which derives each eye's direction, the midpoint and the focus distance from the
 * positions at that moment. TurnEyes, run late in the frame, clamps the stored directions and
 * writes the rotations; it does not recompute them from the focus, so a moved head or eye counts
 * only from the next UpdateTargets.
 */
#include "tech_art/eyes/eyes_handler.h"

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "tech_art/eyes/eye_post_processor.h"

namespace palvex::tech_art {
namespace {

// The eye's rotation `weight` of the way from its forward to `dir`, the head's up as up.
void Turn(pv::SceneObject& eye, const pv::Vec3& dir, float weight, const pv::Vec3& up) {
  pv::Transform& t = eye.transform();
  // The blend starts at the eye's current forward, so a weight of 0.5 closes roughly half of the
  // remaining gap on each call rather than holding the eye halfway.
  t.SetRotation(pv::math::LookRotation(pv::math::Lerp(t.forward(), dir, weight), up));
}

}  // namespace

pv::Transform& EyesHandler::Transform() const { return headRoot ? headRoot->transform() : transform(); }

float EyesHandler::Constraint() const {
  return eyePostProcessor ? eyePostProcessor->Constraint() : BaseEyePostProcessor::kDefaultConstraint;
}

void EyesHandler::Init(pv::SceneObject& root) {
  headRoot = root.handle();
  ResetTarget();
}

void EyesHandler::ResetTarget() {
  // GetEyesPos reads the eyes' live positions, because eyesPos_ dates from the last UpdateTargets
  // and would be stale if the head moved since.
  focusPos_ = GetEyesPos() + Transform().forward() * focusDistance;
  focusScale = 1;
  UpdateTargets();
}

void EyesHandler::SetFocusTarget(const pv::Vec3& target) {
  focusPos_ = target;
  UpdateTargets();
}

void EyesHandler::SetFocusScale(float scale) {
  focusScale = scale;
  UpdateTargets();
}

pv::Vec3 EyesHandler::GetEyesPos() const {
  if (!HasEyes()) return Transform().position();
  return 0.5f * (left->transform().position() + right->transform().position());
}

void EyesHandler::UpdateTargets() {
  if (!HasEyes()) return;
  pv::Vec3 leftEye = left->transform().position(), rightEye = right->transform().position();
  float d = glm::length(rightEye - leftEye);
  // A quarter of the eye distance: eyes 0.06 apart at scale 1 aim 0.015 to either side of the
  // focus. Scale 0 makes both aim at the point itself, and scale 2 makes the offset half the eye
  // distance, which gives parallel sight lines for eyes placed symmetrically along the head's
  // right with the focus straight ahead.
  pv::Vec3 offset = Transform().right() * (d * 0.5f * 0.5f * focusScale);
  leftFocus_ = focusPos_ - offset;
  rightFocus_ = focusPos_ + offset;
  leftDir_ = pv::math::Normalized(leftFocus_ - leftEye);
  rightDir_ = pv::math::Normalized(rightFocus_ - rightEye);
  eyesPos_ = 0.5f * (leftEye + rightEye);
  // Replaces the configured distance with the measured one, so a later ResetTarget puts the focus
  // as far away as the last target was.
  focusDistance = glm::length(focusPos_ - eyesPos_);
}

void EyesHandler::TurnEyes() {
  if (!HasEyes()) return;
  if (eyePostProcessor) {
    // The clamped result is stored back, so LeftDir and RightDir report it and the next frame
    // clamps it again; the unclamped direction returns only with UpdateTargets.
    leftDir_ = eyePostProcessor->PostProcess(leftDir_);
    rightDir_ = eyePostProcessor->PostProcess(rightDir_);
  }
  pv::Vec3 up = Transform().up();
  Turn(*left, leftDir_, weight_, up);
  Turn(*right, rightDir_, weight_, up);
}

void EyesHandler::VisitFields(pv::assets::FieldReader& f) {
  f("headRoot", headRoot)("left", left)("right", right)("focusDistance", focusDistance)("focusScale", focusScale);
  f("focusPos", focusPos_)("eyePostProcessor", eyePostProcessor);
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::EyesHandler, "EyesHandler");
