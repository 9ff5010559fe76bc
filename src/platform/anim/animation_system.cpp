/*
 * Advances the enabled animators from one Resume hook. Each listed animator holds its own index in
 * slot_, so removal needs no search. Removal leaves a null, which Update() squeezes out once its
 * walk is over.
 */
#include "platform/anim/animation_system.h"

#include <memory>

#include "platform/anim/animator.h"

namespace pv::anim {

AnimationSystem::AnimationSystem(Engine& engine)
    : engine_(engine), hook_(engine.AddHook(FramePhase::Resume, [this] { Update(); }, kResumeOrder)) {}

AnimationSystem::~AnimationSystem() { engine_.RemoveHook(hook_); }

void AnimationSystem::Add(Animator& animator) {
  animator.slot_ = int(animators_.size());
  animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  if (animator.slot_ < 0) return;
  // Erasing here would shift the later animators under a running walk and make their slot_ wrong.
  animators_[size_t(animator.slot_)] = nullptr;
  animator.slot_ = -1;
  hasHoles_ = true;
}

void AnimationSystem::Update() {
  float deltaTime = float(engine_.time().deltaTime);
  size_t count = animators_.size();  // animators enabled during the walk start with the next frame
  for (size_t i = 0; i < count; ++i) {
    if (Animator* animator = animators_[i]) animator->Advance(deltaTime);
  }
  if (!hasHoles_) return;
  hasHoles_ = false;
  size_t out = 0;
  for (Animator* animator : animators_) {
    if (!animator) continue;
    // From [A, null, C], C moves to index 1 and its slot_ must follow.
    animator->slot_ = int(out);
    animators_[out++] = animator;
  }
  animators_.resize(out);
}

AnimationSystem& Attach(Engine& engine) {
  if (AnimationSystem* system = engine.FindSubsystem<AnimationSystem>()) return *system;
  return engine.AddSubsystem(std::make_unique<AnimationSystem>(engine));
}

}  // namespace pv::anim
