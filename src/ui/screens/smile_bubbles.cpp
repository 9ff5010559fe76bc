/*
 * Runs a launch loop as a routine and leaves each rise to tweens that finish on their own. The
 * flying flag links the two: a launch sets it, the end of the rise clears it, and the picker
 * passes over bubbles that have it.
 */
#include "ui/screens/smile_bubbles.h"

#include "platform/assets/registry.h"
#include "platform/canvas/canvas_tweens.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/waits.h"

namespace palvex {

PV_REGISTER_COMPONENT(Smile, "Smile");
PV_REGISTER_COMPONENT(SmileBubbles, "SmileBubbles");

namespace {
constexpr float kFade = SmileBubbles::speed / 5;  // 0.28 s in, and out from 1.12 s on
}

void Smile::Init() {
  sprite_ = sceneObject().GetComponent<pv::canvas::Image>();
  rect_ = &pv::canvas::RectOf(sceneObject());
}

// Caches the components before any launch, since positioning a bubble dereferences its rect
// without a check.
void SmileBubbles::Awake() {
  for (auto& smile : smiles) {
    if (smile) smile->Init();
  }
}

void SmileBubbles::OnEnable() {
  // Clears any earlier loop, so two never launch side by side.
  pv::StopAllRoutines(*this);
  pv::StartRoutine(*this, LaunchSmiles());
}

void SmileBubbles::OnDisable() { pv::StopAllRoutines(*this); }

void SmileBubbles::SmileOnStartupPosition(Smile& smile) {
  smile.Rect()->SetAnchoredPosition({smile.Rect()->anchoredPosition().x, startPosition});
  if (smile.Sprite()) smile.Sprite()->color = invisibleColor;
}

Smile* SmileBubbles::PickSmile() {
  std::vector<Smile*> candidates;
  for (auto& smile : smiles) {
    if (smile && !smile->IsFlying() && smile->id != lastSmileId) candidates.push_back(smile.get());
  }
  // Also guards the range below, where size() - 1 would wrap around on an empty list.
  if (candidates.empty()) return nullptr;
  return candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random_)];
}

pv::Routine SmileBubbles::LaunchSmiles() {
  for (auto& smile : smiles) {
    if (smile) SmileOnStartupPosition(*smile);
  }
  while (true) {
    if (Smile* smile = PickSmile()) LaunchSmile(*smile);
    // The wait follows a skipped launch too. With three bubbles launched at 0, 0.5 and 1.0 s, the
    // first lands at 1.4 s and is free again for the launch at 1.5 s.
    co_await pv::GameDelay(delay);
  }
}

void SmileBubbles::LaunchSmile(Smile& smile) {
  lastSmileId = smile.id;
  smile.StartFly();
  if (pv::canvas::Image* image = smile.Sprite()) {
    pv::canvas::GraphicColor(*image, pv::Color::White(), kFade);
    pv::canvas::GraphicColor(*image, invisibleColor, kFade).Delayed(speed - kFade);
  }
  // The rise may end after either object is destroyed, so the callback holds handles and checks
  // them.
  pv::Handle<Smile> handle = pv::HandleOf(smile);
  pv::Handle<SmileBubbles> self = pv::HandleOf(*this);
  pv::canvas::AnchoredPosition(*smile.Rect(), {smile.Rect()->anchoredPosition().x, finishPosition}, speed)
      .WhenComplete([handle, self] {
        if (!handle) return;
        // Back to rest first, then the flag, so a bubble can be picked again only from its start
        // position.
        if (self) self->SmileOnStartupPosition(*handle);
        handle->StopFly();
      });
  launched.Raise(smile);
}

}  // namespace palvex
