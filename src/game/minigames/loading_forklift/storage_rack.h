// StorageRack: the rack the load goes onto. Its marker objects give the rack's front face
// (faceLimitPoint), the band of correct fork heights (bottomLimitPoint .. topLimitPoint), the
// heights the fork is driven to in the three outcomes (topGameOverPoint, unloadingPoint,
// bottomGameOverPoint) and the start of the entry zone (boundaryPoint, whose forward axis points
// into the zone). The two collapses set the animator's trigger ("top_gameover" /
// "bottom_gameover") and push each of the goods on the rack (`boxes`) along its own forward axis,
// forwards for the top failure and backwards for the bottom one, by an impulse of 3.5 to 4.5.
// When the repeater relays the end of the rack's animation, the callback of the last collapse runs.
// Depends on the engine core, platform/anim, platform/physics and AnimationEventRepeater.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/minigames/loading_forklift/animation_event_repeater.h"
#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/rigidbody.h"

namespace palvex {

class StorageRack : public pv::Component {
 public:
  using Callback = std::function<void()>;
  // The range of the impulse each of the goods gets when the rack collapses.
  static constexpr float kBoxForceMin = 3.5f, kBoxForceMax = 4.5f;

  void PlayTopGameOver(Callback callback);
  void PlayBottomGameOver(Callback callback);

  pv::Transform& StorageView() const { return Marker(storageView, "storageView"); }
  pv::Transform& FaceLimitPoint() const { return Marker(faceLimitPoint, "faceLimitPoint"); }
  pv::Transform& TopLimitPoint() const { return Marker(topLimitPoint, "topLimitPoint"); }
  pv::Transform& BottomLimitPoint() const { return Marker(bottomLimitPoint, "bottomLimitPoint"); }
  pv::Transform& TopGameOverPoint() const { return Marker(topGameOverPoint, "topGameOverPoint"); }
  pv::Transform& UnloadingPoint() const { return Marker(unloadingPoint, "unloadingPoint"); }
  pv::Transform& BottomGameOverPoint() const { return Marker(bottomGameOverPoint, "bottomGameOverPoint"); }
  pv::Transform& BoundaryPoint() const { return Marker(boundaryPoint, "boundaryPoint"); }

  pv::Handle<pv::anim::Animator> animator;
  pv::Handle<AnimationEventRepeater> animationEventRepeater;
  pv::Handle<pv::SceneObject> storageView;
  std::vector<pv::Handle<pv::physics::Rigidbody>> boxes;
  pv::Handle<pv::SceneObject> faceLimitPoint, topLimitPoint, bottomLimitPoint;
  pv::Handle<pv::SceneObject> topGameOverPoint, unloadingPoint, bottomGameOverPoint, boundaryPoint;
  std::string topGameOver = "top_gameover";
  std::string bottomGameOver = "bottom_gameover";

  void VisitFields(pv::assets::FieldReader& f) {
    f("animator", animator)("animationEventRepeater", animationEventRepeater)("storageView", storageView)("boxes", boxes);
    f("faceLimitPoint", faceLimitPoint)("topLimitPoint", topLimitPoint)("bottomLimitPoint", bottomLimitPoint);
    f("topGameOverPoint", topGameOverPoint)("unloadingPoint", unloadingPoint)("bottomGameOverPoint", bottomGameOverPoint);
    f("boundaryPoint", boundaryPoint)("topGameOver", topGameOver)("bottomGameOver", bottomGameOver);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static pv::Transform& Marker(const pv::Handle<pv::SceneObject>& marker, const char* field);
  void OnAnimationComplete() {
    if (callback_) callback_();
  }
  void Collapse(const std::string& trigger, float forceMin, float forceMax, Callback callback);

  Callback callback_;
  pv::ConnectionId animationComplete_ = 0;
};

}  // namespace palvex
