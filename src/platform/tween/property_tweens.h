// Tweens of any property through a getter and a setter: float, Vec2, Vec3, Vec4, Color or Quat.
//
//   tween::Property([&] { return position; }, [&](Vec2 v) { position = v; }, Vec2(0, 0), 0.2f);
//   tween::Property(image, &Image::fillAmount, &Image::SetFillAmount, 0.f, 2.f);  // bound to a component
//
// The bound form holds a handle to its target (a component or scene object): the tween stops
// silently once the target is destroyed, and Kill(target) finds it. The unbound form has no target;
// what its getter and setter capture must outlive it (or kill it through its handle).
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/engine/handle.h"
#include "platform/tween/tween.h"
#include "platform/tween/value_core.h"

namespace pv::tween {

// The value type is the getter's: Property(get, set, 0, 1) on a float property ends at 0.f.
template <typename Get, typename Set>
Tween Property(Get get, Set set, const std::decay_t<std::invoke_result_t<Get&>>& end, float duration) {
  using V = std::decay_t<std::invoke_result_t<Get&>>;
  auto core = std::make_shared<detail::ValueCore<V>>(std::move(get), std::move(set), end);
  return detail::Start(std::move(core), duration);
}

namespace detail {
// A value tween of `object` read and written through get and set (members or callables taking an
// Object&); it stops silently once `life` ends, and Kill(object) finds it.
template <typename V, typename Object, typename Get, typename Set>
Tween Bound(Object& object, const Lifetime& life, Get get, Set set, const V& end, float duration) {
  Object* o = &object;  // only used while the watched lifetime lasts
  auto core = std::make_shared<ValueCore<V>>([o, get] { return V(std::invoke(get, *o)); },
                                                   [o, set](const V& v) { std::invoke(set, *o, v); }, end);
  core->target = o;
  core->targetLife = life.Watch();
  core->watchesTarget = true;
  return Start(std::move(core), duration);
}
}  // namespace detail

// Bound to a component or scene object.
template <typename Target, typename Get, typename Set>
  requires requires(Target& t) { t.lifetime(); }
Tween Property(Target& target, Get get, Set set, const std::decay_t<std::invoke_result_t<Get&, Target&>>& end,
               float duration) {
  using V = std::decay_t<std::invoke_result_t<Get&, Target&>>;
  return detail::Bound<V>(target, target.lifetime(), std::move(get), std::move(set), end, duration);
}

}  // namespace pv::tween
