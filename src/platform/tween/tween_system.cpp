/*
 * Keeps the started tweens in one list and moves them from a frame hook. Add appends, Update
 * advances the entries and then drops those that ended or joined a sequence. Kill and KillAll both
 * go through KillIf, which ends tweens but leaves them in the list; since only Update erases, a
 * callback that kills tweens during the pass does not shift the indices Update is using.
 */
#include "platform/tween/tween_system.h"

namespace pv::tween {

namespace {
// The one engine's tween system, so that every new tween does not look it up by type.
TweenSystem* current = nullptr;
}  // namespace

TweenSystem::TweenSystem(Engine& engine)
    : engine_(engine), hook_(engine.AddHook(FramePhase::Resume, [this] { Update(); }, kResumeOrder)) {
  current = this;
}

TweenSystem::~TweenSystem() {
  // A later system may have taken the pointer over; an older one going away must not clear it.
  if (current == this) current = nullptr;
  engine_.RemoveHook(hook_);
}

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween) { tweens_.push_back(std::move(tween)); }

void TweenSystem::Update() {
  const Time& time = engine_.time();
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    detail::TweenCore* tween = tweens_[i].get();  // the list may grow meanwhile; the tween stays put
    if (!tween->nested) tween->Advance(tween->unscaled ? time.unscaledDeltaTime : time.deltaTime);
  }
  // Nested tweens leave too: their sequence moves them, and advancing them here as well would move
  // them twice.
  std::erase_if(tweens_, [](const auto& tween) { return tween->ended() || tween->nested; });
}

// The comparison is by address, so a null `target` matches the tweens that have no target set.
int TweenSystem::Kill(const void* target, bool complete) {
  return KillIf([target](const detail::TweenCore& tween) { return tween.target == target; }, complete);
}

int TweenSystem::KillAll(bool complete) {
  return KillIf([](const detail::TweenCore&) { return true; }, complete);
}

int TweenSystem::KillIf(const std::function<bool(const detail::TweenCore&)>& match, bool complete) {
  int killed = 0;
  // By index: completion callbacks may start tweens.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // A copy of the pointer, not a reference: a callback run by End may add tweens and make the
    // vector move its elements.
    auto tween = tweens_[i];
    if (tween->ended() || tween->nested || !match(*tween)) continue;
    tween->End(complete);
    ++killed;
  }
  return killed;
}

int TweenSystem::runningCount() const {
  int running = 0;
  for (const auto& tween : tweens_) running += !tween->ended() && !tween->nested;
  return running;
}

TweenSystem& Attach(Engine& engine) {
  if (TweenSystem* found = engine.FindSubsystem<TweenSystem>()) return *found;
  return engine.AddSubsystem(std::make_unique<TweenSystem>(engine));
}

TweenSystem& Current() { return current ? *current : Attach(Engine::Current()); }

}  // namespace pv::tween
