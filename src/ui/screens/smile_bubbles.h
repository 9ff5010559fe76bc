// Smile bubbles: decorative smiles that rise one after another and fade in and out. SmileBubbles
// launches a resting bubble every 0.5 s of game time while enabled, never the one it launched last
// and never one still rising; each rise takes 1.4 s (fade in over its first fifth, out over its
// last). Needs at least three bubbles with distinct ids; when none qualifies, that launch is
// skipped. Disabling stops the launches, not the rises under way; enabling puts every bubble back
// to rest and launches the first at once.
// Depends on the canvas (images, rect transforms, their tweens) and platform/tasks (routines).
#pragma once

#include <random>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/tasks/routine.h"

namespace palvex {

class Smile : public pv::Component {
 public:
  int id = 0;

  // Takes the image and rect transform of its own object.
  void Init();
  pv::canvas::Image* Sprite() const { return sprite_; }
  pv::canvas::RectTransform* Rect() const { return rect_; }
  bool IsFlying() const { return isFlying_; }
  void StartFly() { isFlying_ = true; }
  void StopFly() { isFlying_ = false; }

  void VisitFields(pv::assets::FieldReader& f) { f("id", id); }

 private:
  pv::canvas::Image* sprite_ = nullptr;  // components of this object: they live as long as it
  pv::canvas::RectTransform* rect_ = nullptr;
  bool isFlying_ = false;
};

class SmileBubbles : public pv::Component {
 public:
  static constexpr float delay = 0.5f;  // seconds between two launches
  static constexpr float speed = 1.4f;  // seconds of one rise

  std::vector<pv::Handle<Smile>> smiles;

  // Raised with each bubble as it is launched.
  pv::Event<Smile&> launched;

  void VisitFields(pv::assets::FieldReader& f) { f("smiles", smiles); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  pv::Routine LaunchSmiles();
  void LaunchSmile(Smile& smile);
  void SmileOnStartupPosition(Smile& smile);
  // A resting bubble other than the last launched, picked uniformly; nullptr when none qualifies.
  Smile* PickSmile();

  float startPosition = -300;
  float finishPosition = 400;
  int lastSmileId = 0;
  pv::Color invisibleColor{1, 1, 1, 0};
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace palvex
