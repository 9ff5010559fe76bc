#include "platform/tween/tween.h"

#include <stdexcept>
#include <string>

#include "platform/engine/scene_object.h"
#include "platform/tween/sequence_tweener.h"
#include "platform/tween/tween_system.h"

namespace pv::tween {

detail::Tweener& Tween::Get(const char* function) const {
  if (!tweener_) throw std::logic_error(std::string(function) + ": the tween handle is empty");
  return *tweener_;
}

Tween& Tween::SetEase(Ease ease) {
  Get("Tween::SetEase()").ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  Get("Tween::SetDelay()").delay = seconds < 0 ? 0 : seconds;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  detail::Tweener& t = Get("Tween::SetLoops()");
  if (loops == 0 || loops < -1) throw std::invalid_argument("Tween::SetLoops(): " + std::to_string(loops) + " loops");
  t.loops = loops;
  t.loopType = type;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  Get("Tween::OnComplete()").onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  Get("Tween::OnUpdate()").onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  Get("Tween::SetIgnoreTimeScale()").ignoreTimeScale = ignore;
  return *this;
}

void Tween::Pause() {
  if (tweener_) tweener_->paused = true;
}

void Tween::Play() {
  if (tweener_) tweener_->paused = false;
}

void Tween::Kill(bool complete) {
  if (tweener_) tweener_->End(complete);
}

float Tween::duration() const { return float(Get("Tween::duration()").duration); }

float Tween::elapsed() const { return float(Get("Tween::elapsed()").elapsed()); }

Task<void> Tween::AsTask() const { return Get("Tween::AsTask()").AsTask(); }

Sequence::Sequence() : Tween(detail::Start(std::make_shared<detail::SequenceTweener>(), 0)) {}

detail::SequenceTweener& Sequence::sequence() const { return static_cast<detail::SequenceTweener&>(*tweener_); }

void Sequence::Nest(const char* function, double at, const Tween& tween) {
  detail::Tweener& child = tween.Get(function);
  if (&child == tweener_.get()) throw std::logic_error(std::string(function) + ": a sequence cannot hold itself");
  if (child.nested) throw std::logic_error(std::string(function) + ": the tween is already in a sequence");
  if (child.begun() || child.elapsed() > 0 || child.ended()) {
    throw std::logic_error(std::string(function) + ": the tween has already started");
  }
  if (child.loops < 0) throw std::logic_error(std::string(function) + ": a tween with endless loops cannot be nested");
  child.nested = true;
  sequence().Insert(at, tween.tweener_);
}

Sequence& Sequence::Append(const Tween& tween) {
  Nest("Sequence::Append()", sequence().duration, tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  Nest("Sequence::Join()", sequence().lastStart(), tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  Nest("Sequence::Insert()", atSeconds < 0 ? 0 : atSeconds, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  sequence().duration += seconds < 0 ? 0 : seconds;
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  sequence().Shift(seconds < 0 ? 0 : seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  sequence().InsertCallback(sequence().duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  sequence().InsertCallback(atSeconds < 0 ? 0 : atSeconds, std::move(callback));
  return *this;
}

int KillTarget(const void* target, bool complete) { return Current().Kill(target, complete); }

int Kill(SceneObject& object, bool complete) {
  return Current().Kill(&object, complete) + Current().Kill(&object.transform(), complete);
}

int KillAll(bool complete) { return Current().KillAll(complete); }

namespace detail {
Tween Start(std::shared_ptr<Tweener> tweener, float duration) {
  tweener->duration = duration < 0 ? 0 : duration;
  Current().Add(tweener);
  return Tween(std::move(tweener));
}
}  // namespace detail

}  // namespace pv::tween
