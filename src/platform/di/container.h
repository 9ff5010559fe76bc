// DiContainer: one scope of services. Scopes nest (project -> scene -> template instance); a
// request that this scope cannot answer goes to its parent. A scope owns what it creates and frees
// it, in reverse order, when it ends; a child scope always ends before its parent, so services keep
// plain references to their dependencies.
//
//   container.Bind<LevelController>().AsSingle();
//   container.Bind<AppController>().ToInterfacesAndSelf().AsSingle().NonLazy();
//   container.Bind<HudView>().AsSingle().FromComponentInHierarchy();
//   container.Build(installers);  // installers, then non-lazy bindings, then Initialize()
//
// A transient resolved by reference is kept by the scope until it ends; objects the caller owns
// come from Instantiate() or a di::Factory.
//
// Building a scope runs its installers, creates its non-lazy bindings, injects the scope's hierarchy
// (a scene or one template instance), then calls Initialize() on every initializable in binding
// order. Ending it calls Dispose() in reverse binding order. Tickables are driven by the engine's
// frame while the scope lives. Classes declare what they need once (inject.h).
// Not thread-safe: scopes are built, used and ended on the main thread.
// Depends on the engine (scene objects, frame hooks) and, for templates and resources, on the
// ContentSource the content module provides.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/di/binding.h"
#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"
#include "platform/di/type_name.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene_object.h"

namespace pv {
class Scene;
class Engine;
}  // namespace pv

namespace pv::di {

class Installer;
class ContentSource;

template <typename T>
class Binder;

class DiContainer {
 public:
  explicit DiContainer(std::string name, DiContainer* parent = nullptr);
  // Ends the scope if it is still live.
  ~DiContainer();
  DiContainer(const DiContainer&) = delete;
  DiContainer& operator=(const DiContainer&) = delete;

  const std::string& name() const { return name_; }
  DiContainer* parent() const { return parent_; }
  bool built() const { return built_; }
  bool ended() const { return ended_; }

  // The hierarchy of this scope: where "in hierarchy" bindings look, what Build() injects and
  // where objects made by bindings go. A scope without one uses its parent's; the project scope
  // puts new objects in the persistent scene.
  void SetHierarchy(Scene& scene);
  void SetHierarchy(SceneObject& root);

  // Starts a binding of T (to itself, transient, a new T built from its declared constructor,
  // until the binder says otherwise).
  template <typename T>
  Binder<T> Bind();

  // Runs an installer now (also from inside another installer).
  void Install(Installer& installer);
  // Builds the scope: the installers, then the non-lazy bindings, then the injection of the
  // hierarchy, then Initialize() on every initializable in binding order. Once only.
  void Build(std::span<Installer* const> installers = {});
  // Ends the scope: its child scopes first, then Dispose() on every disposable in reverse binding
  // order, then frees what it owns in reverse order of creation. Does nothing the second time.
  void End();

  // The one binding of T (with that id) here or in the nearest parent that has one; throws when
  // there is none or several.
  template <typename T>
  T& Resolve(std::string_view id = {});
  // As Resolve, or nullptr when nothing is bound to T.
  template <typename T>
  T* TryResolve(std::string_view id = {});
  // The instances of every binding of T (with that id), the parents' first, each scope's in
  // binding order.
  template <typename T>
  std::vector<T*> ResolveAll(std::string_view id = {});

  // A new T built from its declared constructor with this scope's services (and `extra` values,
  // matched to parameters by type before anything is resolved), injected; the caller owns it.
  template <typename T, typename... Extra>
  std::unique_ptr<T> Instantiate(Extra&&... extra);
  // Calls the object's injection method with this scope's services.
  template <typename T>
  void Inject(T& object) {
    CallInjectMethod(*this, object);
  }
  // Calls the injection method of every component in the hierarchy, inactive objects included.
  void InjectSceneObject(SceneObject& object);
  // Instantiates the object template at asset path `path` (under `parent`, or in this scope's
  // place) and injects it before it is awoken. When the template's root carries installer
  // components, the instance gets its own child scope, built from them (so injected from it), which
  // ends when the instance is destroyed.
  SceneObject& InstantiateTemplate(std::string_view path, Transform* parent = nullptr);

  // --- for binders, providers and argument filling; not for services ---
  detail::Binding& AddBinding(std::unique_ptr<detail::Binding> binding);
  void* ResolveOne(std::type_index type, std::string_view id);
  void* TryResolveOne(std::type_index type, std::string_view id);
  void ResolveAllInto(std::type_index type, std::string_view id, std::vector<void*>& out);
  template <typename T>
  T* Own(std::unique_ptr<T> object) {
    owned_.emplace_back(object.release(), [](void* p) { delete static_cast<T*>(p); });
    return static_cast<T*>(owned_.back().get());
  }
  ContentSource& content() const;
  // The scene object under which objects made by bindings go (nullptr: a scene root) and its scene.
  Transform* homeParent() const;
  Scene& homeScene() const;
  // The component roots of this scope's hierarchy; throws when it has none.
  std::vector<SceneObject*> hierarchyRoots(std::string_view caller) const;

 private:
  struct Entry {
    detail::Binding* binding;
    void* (*cast)(void*);
  };
  // This scope's entries for the type and id, and how many there are (the first is returned).
  const Entry* FindLocal(std::type_index type, std::string_view id, int& count);
  // Appends the instances of a binding of this scope to `out`, made now when needed.
  void Produce(detail::Binding& binding, std::vector<void*>& out);
  void Reindex();
  void CollectHooks();
  [[noreturn]] void ThrowNotBound(std::type_index type, std::string_view id) const;
  void RequireLive(const char* caller) const;

  std::string name_;
  DiContainer* parent_;
  std::vector<DiContainer*> children_;
  std::vector<std::unique_ptr<detail::Binding>> bindings_;
  std::unordered_map<std::type_index, std::vector<Entry>> index_;
  bool indexDirty_ = false;
  std::vector<std::unique_ptr<void, void (*)(void*)>> owned_;  // in order of creation
  Handle<Scene> scene_;
  Handle<SceneObject> root_;
  bool hasHierarchy_ = false;
  bool built_ = false;
  bool ended_ = false;

  Engine* engine_ = nullptr;
  std::vector<int> hookIds_;
  // What one frame hook calls; a component is skipped once it is destroyed.
  template <typename I>
  struct Hooks {
    struct Target {
      I* object;
      Handle<Component> component;
      bool isComponent;
    };
    std::vector<Target> targets;
    void Add(void* object, const Handle<Component>* component) {
      targets.push_back({static_cast<I*>(object), component ? *component : Handle<Component>(), component != nullptr});
    }
    void Run(void (I::*call)()) {
      for (size_t i = 0; i < targets.size(); ++i) {
        if (!targets[i].isComponent || targets[i].component) (targets[i].object->*call)();
      }
    }
  };
  Hooks<ITickable> tickables_;
  Hooks<IFixedTickable> fixedTickables_;
  Hooks<ILateTickable> lateTickables_;
};

namespace detail {

// How one constructor or method parameter of type P is filled.
template <typename P>
struct Param {
  using D = std::remove_cvref_t<P>;
  static D Get(DiContainer& c, ArgumentCursor& args) {
    if (const D* given = args.Take<const D>()) return *given;
    return c.Resolve<D>();
  }
};
template <typename T>
struct Param<T&> {
  static T& Get(DiContainer& c, ArgumentCursor& args) {
    if (T* given = args.Take<T>()) return *given;
    return c.Resolve<std::remove_const_t<T>>();
  }
};
template <typename T>
struct Param<T*> {
  static T* Get(DiContainer& c, ArgumentCursor& args) {
    if (T** given = args.Take<T*>()) return *given;
    return c.TryResolve<std::remove_const_t<T>>();
  }
};
template <typename T>
struct Param<std::vector<T*>> {
  static std::vector<T*> Get(DiContainer& c, ArgumentCursor&) { return c.ResolveAll<T>(); }
};

template <FixedString Id, typename P>
struct Param<Named<Id, P>> {
  using D = std::remove_cvref_t<std::remove_pointer_t<P>>;
  static P Get(DiContainer& c, ArgumentCursor&) {
    if constexpr (std::is_pointer_v<P>) {
      return c.TryResolve<D>(Id.view());
    } else {
      return c.Resolve<D>(Id.view());
    }
  }
};

template <typename T>
concept HasInject = requires { typename T::Inject; };
template <typename T>
concept HasInjectMethod = requires { typename T::InjectMethod; };

template <typename T, typename Declared>
struct Build;
template <typename T, typename... Ps>
struct Build<T, Ctor<Ps...>> {
  static std::unique_ptr<T> New(DiContainer& c, ArgumentCursor& args) {
    // Braces: parameters are filled left to right, so repeated argument types keep their order.
    return std::unique_ptr<T>(new T{Param<Ps>::Get(c, args)...});
  }
};

template <typename T>
std::unique_ptr<T> Construct(DiContainer& c, ArgumentCursor& args) {
  std::unique_ptr<T> object;
  if constexpr (HasInject<T>) {
    object = Build<T, typename T::Inject>::New(c, args);
  } else {
    static_assert(std::is_default_constructible_v<T>,
                  "declare the constructor's dependencies: using Inject = di::Ctor<...>;");
    object = std::make_unique<T>();
  }
  CallInjectMethod(c, *object);
  return object;
}

template <typename F>
struct MemberFunction;
template <typename C, typename R, typename... Ps>
struct MemberFunction<R (C::*)(Ps...)> {
  using Params = Types<Ps...>;
};
template <typename C, typename R, typename... Ps>
struct MemberFunction<R (C::*)(Ps...) noexcept> {
  using Params = Types<Ps...>;
};

template <typename T, typename M>
struct MethodCall;
template <typename T, auto Fn>
struct MethodCall<T, Method<Fn>> {
  static void Call(DiContainer& c, T& object) {
    CallWith(c, object, static_cast<typename MemberFunction<decltype(Fn)>::Params*>(nullptr));
  }
  template <typename... Ps>
  static void CallWith(DiContainer& c, T& object, Types<Ps...>*) {
    ArgumentCursor none;
    // A braced initialiser fills the parameters left to right.
    struct Invoke {
      Invoke(T& target, Ps... params) { (target.*Fn)(std::forward<Ps>(params)...); }
    };
    Invoke{object, Param<Ps>::Get(c, none)...};
  }
};

template <typename T>
inline constexpr bool kIsComponent = std::is_base_of_v<Component, T>;

std::shared_ptr<void> LoadResource(DiContainer& c, const std::string& path, std::type_index type);
std::string TemplateResource(DiContainer& c, const std::string& path);
SceneObject& NewObject(DiContainer& c, std::string name);

}  // namespace detail

template <typename T>
void CallInjectMethod(DiContainer& container, T& object) {
  if constexpr (detail::HasInjectMethod<T>) {
    static_assert(!detail::kIsComponent<T> || kInjectionReachable<T>,
                  "a component with an injection method also derives from di::Injected<Self>");
    detail::MethodCall<T, typename T::InjectMethod>::Call(container, object);
  }
}

template <typename T>
T& DiContainer::Resolve(std::string_view id) {
  if constexpr (std::is_same_v<T, DiContainer>) {
    return *this;
  } else {
    return *static_cast<T*>(ResolveOne(typeid(T), id));
  }
}

template <typename T>
T* DiContainer::TryResolve(std::string_view id) {
  if constexpr (std::is_same_v<T, DiContainer>) {
    return this;
  } else {
    return static_cast<T*>(TryResolveOne(typeid(T), id));
  }
}

template <typename T>
std::vector<T*> DiContainer::ResolveAll(std::string_view id) {
  std::vector<void*> found;
  ResolveAllInto(typeid(T), id, found);
  std::vector<T*> out;
  out.reserve(found.size());
  for (void* p : found) out.push_back(static_cast<T*>(p));
  return out;
}

template <typename T, typename... Extra>
std::unique_ptr<T> DiContainer::Instantiate(Extra&&... extra) {
  // Lvalues are passed on by reference, temporaries by value.
  std::vector<std::any> values;
  [[maybe_unused]] auto keep = [&values]<typename E>(E&& value) {
    if constexpr (std::is_lvalue_reference_v<E>) {
      values.emplace_back(std::ref(value));
    } else {
      values.emplace_back(std::move(value));
    }
  };
  (keep(std::forward<Extra>(extra)), ...);
  detail::ArgumentCursor args{&values};
  return detail::Construct<T>(*this, args);
}

}  // namespace pv::di

// The binder comes last: it needs everything above.
#include "platform/di/binder.h"
