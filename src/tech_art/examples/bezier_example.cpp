/*
 * Places dots along a path once, then moves a rider along it each frame from a running count of
 * segments. Both take positions in the path's own space and convert them to world space through
 * its transform. A missing dot template does not stop the rider, because Update checks only what
 * it needs itself.
 */
#include "tech_art/examples/bezier_example.h"

#include <cmath>

#include "platform/assets/content.h"
#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace palvex::tech_art {

void BezierExample::Start() {
  auto* content = engine().FindSubsystem<pv::assets::Content>();
  if (!path || !dot || !content) {
    pv::log::Error("BezierExample on '" + sceneObject().name() + "': needs a path, a dot template and content");
    return;
  }
  pv::Transform& space = path->transform();
  path->MoveThrough(dotStep, [&](int, const pv::Vec3& local, const pv::Quat& rotation, const pv::Vec3& scale) {
    pv::SceneObject& copy = content->Instantiate(*dot, {.scene = sceneObject().scene(), .parent = &transform(), .beforeActivation = {}});
    copy.transform().SetPosition(space.TransformPoint(local));
    copy.transform().SetRotation(rotation);
    // Multiplies rather than replaces, so the template's own size still counts.
    copy.transform().SetLocalScale(copy.transform().localScale() * scale);
  });
}

void BezierExample::Update() {
  if (!path || !rider || secondsPerSegment <= 0) return;
  // Segments start three points apart, so 7 points give 2 segments.
  int segments = int(path->Points().size() / 3);
  if (segments < 1) return;
  // The remainder keeps the count below the segment total even after a long frame: with 2
  // segments, 1.9 + 0.2 wraps to 0.1.
  travelled_ = std::fmod(travelled_ + engine().time().deltaTime / secondsPerSegment, double(segments));
  // A count of 1.25 gives start index 3 here and t = 0.25 below.
  int from = int(travelled_) * 3;
  float t = float(travelled_ - std::floor(travelled_));
  const BezierTransform& along = path->Transform();
  rider->transform().SetPosition(path->transform().TransformPoint(along.GetPosition(from, t)));
  rider->transform().SetRotation(along.GetWorldRotation(from, t));
  rider->transform().SetLocalScale(along.GetWorldScale(from, t));
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::BezierExample, "BezierExample");
