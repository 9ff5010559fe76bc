/*
 * Derives a camera's view and projection matrices from its transform and settings, and converts
 * points between the world and target pixels. Both directions of the conversion use the same
 * matrices and pixelRect, worked out anew at each call, so a changed field counts at once.
 * Enabling and disabling keep the camera in the RenderSystem's list, which main searches.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/render_system.h"

namespace pv::render {

namespace {
// Our world is left-handed (+Z forward); GL eye space looks down -Z. Mirroring Z maps one onto the
// other and leaves the picture as it is.
const Mat4 kFlipZ = glm::scale(Mat4(1), Vec3(1, 1, -1));
}  // namespace

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  Rect r = pixelRect();
  // A target or viewport without height gives 1 instead of a division by zero.
  return r.height > 0 ? r.width / r.height : 1;
}

glm::ivec2 Camera::targetSize() const {
  if (targetTexture) return {targetTexture->width(), targetTexture->height()};
  return RenderSystem::Get(engine()).screenSize();
}

Rect Camera::pixelRect() const {
  Vec2 size(targetSize());
  Rect clamped = viewport.Intersect({0, 0, 1, 1});
  return {clamped.x * size.x, clamped.y * size.y, clamped.width * size.x, clamped.height * size.y};
}

float Camera::verticalFieldOfView() const {
  float drawn = aspect();
  if (designAspect <= 0 || drawn >= designAspect) return fieldOfView;
  // The horizontal half-field's tangent is the vertical one's times the aspect; keep the design's.
  float halfTan = std::tan(fieldOfView * 0.5f * math::kDeg2Rad) * designAspect / drawn;
  // With a field of 60 degrees, a design aspect of 1 and 0.5 drawn, tan 30 = 0.577 doubles to
  // 1.155, so about 98 degrees.
  return 2 * std::atan(halfTan) * math::kRad2Deg;
}

Mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // A scale of 1 stands in for the object's own, which would otherwise stretch the view.
  return kFlipZ * glm::inverse(math::Trs(t.position(), t.rotation(), Vec3(1)));
}

Mat4 Camera::projectionMatrix() const {
  if (projection == Projection::Orthographic) {
    float h = orthographicSize, w = h * aspect();
    return glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspective(verticalFieldOfView() * math::kDeg2Rad, aspect(), nearClip, farClip);
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
  Vec3 nearPoint = ScreenToWorldPoint({point, nearClip});
  Vec3 farPoint = ScreenToWorldPoint({point, farClip});
  // Two unprojected points serve both projections: orthographic rays come out parallel,
  // perspective ones spread.
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec4 eye = worldToCameraMatrix() * Vec4(world, 1);
  Vec4 clip = projectionMatrix() * eye;
  Vec2 ndc = Vec2(clip) / (clip.w != 0 ? clip.w : 1);
  Rect r = pixelRect();
  // Behind a perspective camera z is negative and x and y come out mirrored, so look at z before
  // using them.
  return {r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (ndc.y * 0.5f + 0.5f) * r.height, -eye.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  Rect r = pixelRect();
  Vec2 ndc((screen.x - r.x) / r.width * 2 - 1, (screen.y - r.y) / r.height * 2 - 1);
  // Eye-space point at that depth: unproject the far-plane point and scale it back to distance z.
  Mat4 inverseProjection = glm::inverse(projectionMatrix());
  Vec3 eye;
  if (projection == Projection::Orthographic) {
    // Depth doesn't affect x and y here, so any NDC depth would do; z is set from the distance.
    Vec4 p = inverseProjection * Vec4(ndc, 0, 1);
    eye = Vec3(p.x, p.y, -screen.z);
  } else {
    Vec4 p = inverseProjection * Vec4(ndc, 1, 1);
    Vec3 direction = Vec3(p) / p.w;
    // direction.z is negative in front of the camera. With the far plane at 1000 and a distance of
    // 10 the factor is 0.01, which puts the point at eye z -10.
    eye = direction * (screen.z / -direction.z);
  }
  return Vec3(glm::inverse(worldToCameraMatrix()) * Vec4(eye, 1));
}

Camera* Camera::main(Engine& engine) {
  for (Camera* camera : RenderSystem::Get(engine).cameras()) {
    if (camera->sceneObject().CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

void Camera::OnEnable() { RenderSystem::Get(engine()).Add(*this); }

void Camera::OnDisable() {
  // The lookup may find no system, and then there is no list to leave.
  if (auto* system = engine().FindSubsystem<RenderSystem>()) system->Remove(*this);
}

}  // namespace pv::render
