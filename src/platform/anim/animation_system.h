// The animation system: the engine subsystem that advances every enabled animator once a frame,
// in the Resume phase after tasks and tweens, on scaled game time. Animators enter its list when
// enabled and leave it when disabled; the list tolerates both while it is being walked.
// Depends on the engine core.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace pv::anim {

class Animator;

class AnimationSystem : public Subsystem {
 public:
  // Order of the update among the Resume hooks: after the main-thread queue, tasks and tweens.
  static constexpr int kResumeOrder = 300;

  explicit AnimationSystem(Engine& engine);
  ~AnimationSystem() override;

 private:
  friend class Animator;
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Update();

  Engine& engine_;
  int hook_;
  std::vector<Animator*> animators_;  // disabled ones leave a null hole until the next update ends
  bool hasHoles_ = false;
};

// Creates the animation system of `engine` on the first call and returns it. Animators call it
// when first enabled, so content works without it; setup code calls it to make the wiring plain.
AnimationSystem& Attach(Engine& engine);

}  // namespace pv::anim
