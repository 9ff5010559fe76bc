/*
 * Implements the tween and sequence handles as thin fronts over a shared core. Settings write into
 * the core and return the handle for chaining; they throw on an empty handle, whereas Pause,
 * Resume and Kill ignore one. Sequence calls read the timeline's present length and last start, so
 * their order decides the timing. New cores reach the current tween system through detail::Start,
 * which also sets their duration.
 */
#include "platform/tween/tween.h"

#include <stdexcept>
#include <string>

#include "platform/engine/scene_object.h"
#include "platform/tween/sequence_core.h"
#include "platform/tween/tween_system.h"

namespace pv::tween {

// Callers pass their own name so that the error points to the call made on the empty handle.
detail::TweenCore& Tween::Get(const char* function) const {
  if (!core_) throw std::logic_error(std::string(function) + ": the tween handle is empty");
  return *core_;
}

Tween& Tween::Eased(Ease ease) {
  Get("Tween::Eased()").ease = ease;
  return *this;
}

Tween& Tween::Delayed(float seconds) {
  Get("Tween::Delayed()").delay = seconds < 0 ? 0 : seconds;
  return *this;
}

Tween& Tween::Looped(int loops, LoopMode mode) {
  detail::TweenCore& t = Get("Tween::Looped()");
  // Checked before anything is written, so a refused count leaves the earlier loop settings in
  // place.
  if (loops == 0 || loops < -1) throw std::invalid_argument("Tween::Looped(): " + std::to_string(loops) + " loops");
  t.loops = loops;
  t.loopMode = mode;
  return *this;
}

Tween& Tween::WhenComplete(std::function<void()> callback) {
  // There is one slot: a second call replaces the first callback instead of adding to it.
  Get("Tween::WhenComplete()").whenComplete = std::move(callback);
  return *this;
}

Tween& Tween::WhenUpdated(std::function<void()> callback) {
  Get("Tween::WhenUpdated()").whenUpdated = std::move(callback);
  return *this;
}

Tween& Tween::Unscaled(bool unscaled) {
  Get("Tween::Unscaled()").unscaled = unscaled;
  return *this;
}

void Tween::Pause() {
  if (core_) core_->paused = true;
}

void Tween::Resume() {
  if (core_) core_->paused = false;
}

void Tween::Kill(bool complete) {
  if (core_) core_->End(complete);
}

float Tween::duration() const { return float(Get("Tween::duration()").duration); }

float Tween::elapsed() const { return float(Get("Tween::elapsed()").elapsed()); }

Task<void> Tween::AsTask() const { return Get("Tween::AsTask()").AsTask(); }

// Starts at length 0 and is registered at once; the length then grows with each item added.
Sequence::Sequence() : Tween(detail::Start(std::make_shared<detail::SequenceCore>(), 0)) {}

// The cast relies on core_ still holding the SequenceCore that the constructor made.
detail::SequenceCore& Sequence::sequence() const { return static_cast<detail::SequenceCore&>(*core_); }

// Every check comes before the tween is marked or added, so a refused tween is left as it was.
// Endless loops are refused because the timeline needs a finite span to compute its length.
void Sequence::Nest(const char* function, double at, const Tween& tween) {
  detail::TweenCore& child = tween.Get(function);
  if (&child == core_.get()) throw std::logic_error(std::string(function) + ": a sequence cannot hold itself");
  if (child.nested) throw std::logic_error(std::string(function) + ": the tween is already in a sequence");
  if (child.begun() || child.elapsed() > 0 || child.ended()) {
    throw std::logic_error(std::string(function) + ": the tween has already started");
  }
  if (child.loops < 0) throw std::logic_error(std::string(function) + ": a tween with endless loops cannot be nested");
  child.nested = true;
  sequence().Add(at, tween.core_);
}

// Starts at the present end: after a 0.3 s tween, Then with a 0.2 s one places it at 0.3 and the
// length becomes 0.5. A following With also starts at 0.3.
Sequence& Sequence::Then(const Tween& tween) {
  Nest("Sequence::Then()", sequence().duration, tween);
  return *this;
}

Sequence& Sequence::With(const Tween& tween) {
  Nest("Sequence::With()", sequence().lastStart(), tween);
  return *this;
}

Sequence& Sequence::At(float atSeconds, const Tween& tween) {
  Nest("Sequence::At()", atSeconds < 0 ? 0 : atSeconds, tween);
  return *this;
}

Sequence& Sequence::Wait(float seconds) {
  // Only the length grows; the last start stays, so With after Wait still joins the item before
  // the pause.
  sequence().duration += seconds < 0 ? 0 : seconds;
  return *this;
}

Sequence& Sequence::LeadIn(float seconds) {
  sequence().Shift(seconds < 0 ? 0 : seconds);
  return *this;
}

Sequence& Sequence::Call(std::function<void()> callback) {
  // The callback becomes the item placed last, so a With after it starts at the callback's time.
  sequence().CallAt(sequence().duration, std::move(callback));
  return *this;
}

Sequence& Sequence::CallAt(float atSeconds, std::function<void()> callback) {
  sequence().CallAt(atSeconds < 0 ? 0 : atSeconds, std::move(callback));
  return *this;
}

int KillTarget(const void* target, bool complete) { return Current().Kill(target, complete); }

int Kill(SceneObject& object, bool complete) {
  // Transform tweens are registered under the transform's address, not the object's, so both
  // targets are killed and their counts added.
  return Current().Kill(&object, complete) + Current().Kill(&object.transform(), complete);
}

int KillAll(bool complete) { return Current().KillAll(complete); }

namespace detail {
Tween Start(std::shared_ptr<TweenCore> core, float duration) {
  // Set before Add, so the system never receives a core with a negative or missing duration.
  core->duration = duration < 0 ? 0 : duration;
  Current().Add(core);
  return Tween(std::move(core));
}
}  // namespace detail

}  // namespace pv::tween
