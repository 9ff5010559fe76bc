// How a class tells the container what it needs, declared once per class:
//   using Inject = di::Ctor<LevelController&, const LevelReward&>;   // constructor parameters
//   using InjectMethod = di::Method<&HudView::Construct>;            // called after construction
//   using Interfaces = di::Types<IMiniGame, IDisposable>;            // for "bind to its interfaces"
// A constructor parameter may name the binding it wants by id (Binder::WithId):
//   using Inject = di::Ctor<di::Named<"object_pool_go", Transform&>>;
// Scene components are built by content loading, not by the container, so they receive their
// dependencies only through the injection method; one that has such a method also derives from
// di::Injected<Self>, which lets the container call it on any component it meets in a hierarchy.
// Parameter types the container fills: T& and const T& (a binding of T), T* (the binding of T or
// nullptr when there is none), std::vector<T*> (every binding of T), plain values (a copy of the
// binding) and DiContainer& (the scope that builds the object).
// Depends on nothing; the calls themselves are in container.h.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace pv::di {

class DiContainer;

template <typename... Params>
struct Ctor {};

// The parameter types are read from the method's signature.
template <auto MemberFunction>
struct Method {};

template <typename... Ts>
struct Types {};

// A string usable as a template argument.
template <std::size_t N>
struct FixedString {
  char text[N]{};
  constexpr FixedString(const char (&s)[N]) { std::copy_n(s, N, text); }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

// A Ctor parameter filled from the binding with that id (T&, const T&, T* or a value T).
template <FixedString Id, typename P>
struct Named {};

// A component (or any object met by DiContainer::InjectSceneObject) that takes injection.
class Injectable {
 public:
  virtual ~Injectable() = default;
  virtual void InjectFrom(DiContainer& container) = 0;
};

template <typename T>
void CallInjectMethod(DiContainer& container, T& object);

// False for a class that declares an injection method the hierarchy walk cannot reach (no
// di::Injected<Self> base); component registration can static_assert it.
template <typename T>
inline constexpr bool kInjectionReachable = !requires { typename T::InjectMethod; } || std::is_base_of_v<Injectable, T>;

template <typename Self>
class Injected : public Injectable {
 public:
  void InjectFrom(DiContainer& container) final { CallInjectMethod(container, static_cast<Self&>(*this)); }
};

}  // namespace pv::di
