// A camera: a component that draws the scene from its object's position and rotation (it looks
// along its forward, +Z) into the screen or a render texture. Cameras draw in ascending depth; each
// clears its viewport first (a sky graded by the elevation of the view, colour, depth only or
// nothing), and one whose picture a later camera clears away entirely is not drawn at all. Screen
// points are pixels of the target with the origin at the bottom-left, y up.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/ray.h"
#include "platform/render/rect.h"
#include "platform/render/renderer.h"

namespace pv {
class Engine;
}

namespace pv::render {

enum class Projection { Perspective, Orthographic };

class Camera : public Component {
 public:
  Projection projection = Projection::Perspective;
  float fieldOfView = 60;       // vertical, degrees (perspective)
  // The width over height the view was framed for (0: none). On a narrower target the perspective
  // field opens up so the sides stay in view: a taller phone sees the same width and a little more
  // above and below, instead of losing its sides.
  float designAspect = 0;
  float orthographicSize = 5;   // half the view's height in world units (orthographic)
  float nearClip = 0.3f;
  float farClip = 1000;
  float depth = 0;              // lower depths draw first; the highest is on top
  Rect viewport{0, 0, 1, 1};    // normalised part of the target
  ClearMode clearMode = ClearMode::Sky;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  Color skyTop{0.3f, 0.6f, 0.96f, 1};     // straight up
  Color skyBottom{0.84f, 0.94f, 1, 1};    // at the horizon
  std::shared_ptr<RenderTexture> targetTexture;  // nullptr: the screen
  std::uint32_t cullingMask = ~0u;               // bit n set: objects on layer n are drawn

  // Width over height; follows the pixel rectangle unless set.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }

  // Size in pixels of what the camera draws into (the screen or its target texture).
  glm::ivec2 targetSize() const;
  // The viewport in pixels of the target.
  Rect pixelRect() const;

  // The vertical field drawn, in degrees: `fieldOfView`, opened up on a target narrower than
  // `designAspect`.
  float verticalFieldOfView() const;

  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;

  // The ray from the near plane through the screen point (pixels, origin bottom-left).
  Ray ScreenPointToRay(Vec2 point) const;
  // Screen point (pixels) of a world point; z is its distance in front of the camera.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // World point at screen point (x, y) and distance z in front of the camera.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;

  // The first active camera tagged "MainCamera", or nullptr.
  static Camera* main(Engine& engine);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float aspect_ = 0;
};

}  // namespace pv::render
