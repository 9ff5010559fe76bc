// EngineExtensions: small helpers over scene objects, animators and scroll views.
// Depends on the engine core, platform/tasks, platform/anim and platform/canvas.
#pragma once

#include <string>

#include "platform/anim/animator.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/scroll_view.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/tasks/task.h"

namespace palvex::EngineExtensions {

// Plays the animator's state `clipName` and ends when the clip of that name has played through:
// its length over the animator's speed, in game time (the clock the animator runs on). Fails with
// "Not found clip : <clip> in animator : <object name>" when the animator has no such clip.
pv::Task<void> PlayAwaitable(pv::anim::Animator& animator, std::string clipName);
// Shows or hides the transform's object.
void SetActive(pv::Transform& transform, bool active);
// Moves the transform under `parent` (nullptr: a root) and resets its local pose to the identity.
void SetParentWithResetPosition(pv::Transform& transform, pv::Transform* parent);
// Lays the canvas out now and returns the content offset that brings `child` into the scroll
// view: minus the sum of the viewport's and the child's local positions.
pv::Vec2 FitIntoView(pv::canvas::ScrollView& scrollView, pv::canvas::RectTransform& child);

}  // namespace palvex::EngineExtensions
