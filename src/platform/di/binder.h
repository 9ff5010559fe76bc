// Binder<T>: what DiContainer::Bind<T>() returns, saying which types resolve to a binding, how
// many instances it has and where they come from. Every call returns the binder, so calls chain:
//   container.Bind<AppController>().ToInterfacesAndSelf().AsSingle().NonLazy();
// Contracts, sharing and source set later replace those set earlier. Included by container.h.
#pragma once

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/di/container.h"

namespace pv::di {

template <typename T>
class Binder {
 public:
  explicit Binder(detail::Binding& binding) : binding_(binding) {}

  // The types that resolve to the instances, in place of T itself (list T to keep it).
  template <typename... Contracts>
  Binder& To() {
    binding_.contracts.clear();
    (AddContract<Contracts>(), ...);
    return *this;
  }
  // T's declared interfaces (using Interfaces = di::Types<...>) and the lifecycle hooks it implements.
  Binder& ToInterfaces() {
    binding_.contracts.clear();
    AddInterfaces();
    return *this;
  }
  Binder& ToInterfacesAndSelf() {
    ToInterfaces();
    AddContract<T>();
    return *this;
  }

  // Only requests with this id find the binding (Resolve<T>(id), di::Named<id, ...> parameters).
  Binder& WithId(std::string id) {
    binding_.id = std::move(id);
    return *this;
  }

  Binder& AsSingle() {
    binding_.sharing = Sharing::Single;
    return *this;
  }
  Binder& AsTransient() {
    binding_.sharing = Sharing::Transient;
    return *this;
  }
  // Created when the scope is built, even if nobody asks for it.
  Binder& NonLazy() {
    binding_.nonLazy = true;
    return *this;
  }
  // Extra constructor arguments, taken before anything is resolved, matched by type in order.
  // std::ref(x) passes a reference to x.
  template <typename... Args>
  Binder& WithArguments(Args&&... args) {
    static_assert(sizeof...(Args) <= 64);
    (binding_.arguments.emplace_back(std::forward<Args>(args)), ...);
    return *this;
  }

  // An existing object, bound as it is; it must outlive the scope.
  Binder& FromInstance(T& instance) {
    binding_.source = &instance;
    binding_.existing = true;
    binding_.provide = [](DiContainer&, detail::Binding& b, std::vector<void*>& out) {
      T* instance = std::any_cast<T*>(b.source);
      if constexpr (detail::kIsComponent<T>) Watch(b, *instance);
      out.push_back(instance);
    };
    return *this;
  }
  // A shared object, bound as it is and kept alive while the binding lives.
  Binder& FromInstance(std::shared_ptr<T> instance) {
    FromInstance(*instance);
    binding_.keepAlive = std::move(instance);
    return *this;
  }
  // The resource at a resource path (a settings asset, for instance), shared with the content cache.
  Binder& FromResource(std::string path) {
    binding_.source = std::move(path);
    binding_.existing = true;
    binding_.provide = [](DiContainer& c, detail::Binding& b, std::vector<void*>& out) {
      std::shared_ptr<void> resource = detail::LoadResource(c, std::any_cast<const std::string&>(b.source), typeid(T));
      out.push_back(resource.get());
      b.keepAlive = std::move(resource);
    };
    return *this;
  }
  // The first T in a new instance of the object template at a resource path, in the scope's place.
  Binder& FromComponentOnNewTemplate(std::string path)
    requires detail::kIsComponent<T>
  {
    binding_.source = std::move(path);
    binding_.provide = [](DiContainer& c, detail::Binding& b, std::vector<void*>& out) {
      const std::string& path = std::any_cast<const std::string&>(b.source);
      SceneObject& instance = c.InstantiateTemplate(detail::TemplateResource(c, path));
      T* found = instance.GetComponentInChildren<T>(true);
      if (!found) {
        throw std::runtime_error("DiContainer::Resolve(): the template '" + path + "' has no component " +
                                 TypeName<T>() + " (scope '" + c.name() + "')");
      }
      Watch(b, *found);
      out.push_back(found);
    };
    return *this;
  }
  // A new T on a new scene object named after T, placed in the scope's place.
  Binder& FromNewComponentOnNewObject()
    requires detail::kIsComponent<T>
  {
    binding_.provide = [](DiContainer& c, detail::Binding& b, std::vector<void*>& out) {
      SceneObject& object = detail::NewObject(c, TypeName<T>());
      object.SetActive(false);  // injected before it wakes
      T& component = object.template AddComponent<T>();
      c.Inject(component);
      object.SetActive(true);
      Watch(b, component);
      out.push_back(&component);
    };
    return *this;
  }
  // The first T in the scope's hierarchy, inactive objects included.
  Binder& FromComponentInHierarchy()
    requires detail::kIsComponent<T>
  {
    binding_.existing = true;
    binding_.provide = &FindInHierarchy<false>;
    return *this;
  }
  // Every T in the scope's hierarchy, inactive objects included (resolve them as a collection).
  Binder& FromComponentsInHierarchy()
    requires detail::kIsComponent<T>
  {
    binding_.existing = true;
    binding_.provide = &FindInHierarchy<true>;
    return *this;
  }

 private:
  template <typename C>
  void AddContract() {
    static_assert(std::is_base_of_v<C, T>, "a binding's contract is the bound class or one of its bases");
    for (auto& c : binding_.contracts) {
      if (c.type == typeid(C)) return;
    }
    binding_.contracts.push_back({typeid(C), &detail::Upcast<T, C>});
  }
  template <typename... Is>
  void AddListed(Types<Is...>*) {
    (AddContract<Is>(), ...);
  }
  void AddInterfaces() {
    if constexpr (requires { typename T::Interfaces; }) AddListed(static_cast<typename T::Interfaces*>(nullptr));
    if constexpr (std::is_base_of_v<IInitializable, T>) AddContract<IInitializable>();
    if constexpr (std::is_base_of_v<IDisposable, T>) AddContract<IDisposable>();
    if constexpr (std::is_base_of_v<ITickable, T>) AddContract<ITickable>();
    if constexpr (std::is_base_of_v<IFixedTickable, T>) AddContract<IFixedTickable>();
    if constexpr (std::is_base_of_v<ILateTickable, T>) AddContract<ILateTickable>();
  }
  static void Watch(detail::Binding& b, T& component) { b.components.push_back(component.handle()); }
  template <bool All>
  static void FindInHierarchy(DiContainer& c, detail::Binding& b, std::vector<void*>& out) {
    for (SceneObject* root : c.hierarchyRoots("DiContainer::Resolve()")) {
      for (T* found : root->GetComponentsInChildren<T>(true)) {
        Watch(b, *found);
        out.push_back(found);
        if (!All) return;
      }
    }
    if (!All) {
      throw std::runtime_error("DiContainer::Resolve(): no " + TypeName<T>() + " in the hierarchy of scope '" +
                               c.name() + "'");
    }
  }

  detail::Binding& binding_;
};

template <typename T>
Binder<T> DiContainer::Bind() {
  auto binding = std::make_unique<detail::Binding>(typeid(T));
  binding->contracts.push_back({typeid(T), &detail::Upcast<T, T>});
  // A class the container can build gets that as its source; others (engine objects such as a
  // Transform) need one given: FromInstance.
  if constexpr (!std::is_abstract_v<T> && !detail::kIsComponent<T> &&
                (detail::HasInject<T> || std::is_default_constructible_v<T>)) {
    binding->provide = [](DiContainer& c, detail::Binding& b, std::vector<void*>& out) {
      detail::ArgumentCursor args{&b.arguments};
      out.push_back(c.Own(detail::Construct<T>(c, args)));
    };
  }
  return Binder<T>(AddBinding(std::move(binding)));
}

}  // namespace pv::di
