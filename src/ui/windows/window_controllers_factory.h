// WindowControllersFactory: builds a window controller of a type named at run time (a mini-game's
// result names its window by type) through the scope's container. Only types registered as window
// controllers can be built: each concrete controller registers itself once in its .cpp with
// PALVEX_REGISTER_WINDOW(Type), and the typed calls of the window system register theirs on use.
// Depends on the container.
#pragma once

#include <memory>
#include <string_view>
#include <typeindex>

#include "platform/di/container.h"
#include "ui/windows/window_controller.h"

namespace palvex {

class WindowControllerTypes {
 public:
  using Create = std::unique_ptr<IWindowController> (*)(pv::di::DiContainer&);

  template <typename T>
  static bool Register() {
    static_assert(std::is_base_of_v<IWindowController, T>, "a window controller implements IWindowController");
    Add(typeid(T), [](pv::di::DiContainer& container) -> std::unique_ptr<IWindowController> {
      return container.Instantiate<T>();
    });
    return true;
  }
  // How to build the type, or nullptr when it is not a window controller.
  static Create Find(std::type_index type);
  // The registered controller type of that class name ("WinMiniGameWindowController", namespaces
  // left out), or typeid(void); for content that names result windows.
  static std::type_index FindByName(std::string_view name);

 private:
  static void Add(std::type_index type, Create create);
};

class WindowControllersFactory {
 public:
  using Inject = pv::di::Ctor<pv::di::DiContainer&>;
  explicit WindowControllersFactory(pv::di::DiContainer& container) : container_(container) {}

  // A new controller of the type, or nullptr when the type is not a window controller.
  std::unique_ptr<IWindowController> Create(std::type_index windowType);

 private:
  pv::di::DiContainer& container_;
};

}  // namespace palvex

#define PALVEX_WINDOW_CONCAT2(a, b) a##b
#define PALVEX_WINDOW_CONCAT(a, b) PALVEX_WINDOW_CONCAT2(a, b)
#define PALVEX_REGISTER_WINDOW(Type)                                                      \
  [[maybe_unused]] static const bool PALVEX_WINDOW_CONCAT(palvexWindowRegistered_, __COUNTER__) = \
      ::palvex::WindowControllerTypes::Register<Type>()
