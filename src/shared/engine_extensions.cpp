/*
 * Helpers that act directly on the engine objects passed in and keep no state between calls.
 */
#include "shared/engine_extensions.h"

#include <stdexcept>

#include "platform/canvas/layout.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/waits.h"

namespace palvex::EngineExtensions {

// The clip name is taken by value, so the coroutine owns its text. Play runs before the clip
// lookup, so a missing clip throws after the animator was already told to play.
pv::Task<void> PlayAwaitable(pv::anim::Animator& animator, std::string clipName) {
  animator.Play(clipName);
  const pv::anim::Clip* clip = animator.FindClip(clipName);
  if (!clip) {
    throw std::runtime_error("Not found clip : " + clipName + " in animator : " + animator.sceneObject().name());
  }
  float speed = animator.speed();
  // A 2 second clip at speed 4 waits 0.5 seconds; at speed 0 or below the plain length is used,
  // which avoids dividing by zero.
  co_await pv::GameDelay(speed > 0 ? clip->length() / speed : clip->length());
}

void SetActive(pv::Transform& transform, bool active) { transform.sceneObject().SetActive(active); }

void SetParentWithResetPosition(pv::Transform& transform, pv::Transform* parent) {
  transform.SetParent(parent);
  transform.SetLocalRotation(pv::Quat(1, 0, 0, 0));
  transform.SetLocalPosition({0, 0, 0});
  transform.SetLocalScale({1, 1, 1});
}

pv::Vec2 FitIntoView(pv::canvas::ScrollView& scrollView, pv::canvas::RectTransform& child) {
  pv::canvas::RectTransform* viewport = scrollView.viewport.get();
  if (!viewport) viewport = scrollView.sceneObject().GetComponent<pv::canvas::RectTransform>();
  if (!viewport) throw std::logic_error("EngineExtensions::FitIntoView(): the scroll view has no rect transform");
  // Rebuilding comes first so that both positions read below are current.
  pv::canvas::RebuildLayoutImmediate(*viewport);
  return -(viewport->localPosition() + child.localPosition());
}

}  // namespace palvex::EngineExtensions
