// WindowsController: the one window system of the UI scope. It keeps one controller per window type
// (built on the first showing and kept) and the stack of open windows, the top one in front.
//   ShowWindow(T)       hides the top window (it stays on the stack), pushes and shows T;
//   ShowModalWindow(T)  pushes and shows T over the top window, which keeps showing;
//   HideWindow()        pops and hides the top window and shows the one below again;
//   HideModalWindow()   pops and hides the top window only.
// The same controller may be on the stack more than once. Showing a type that is not a window
// controller throws, and nothing is pushed. Each returned task ends when every show and hide it
// started has ended. When the scope ends, the controllers are disposed, newest first.
// Depends on the controllers' factory.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"
#include "platform/tasks/task.h"
#include "ui/windows/window_controllers_factory.h"

namespace palvex {

class WindowsController : public pv::di::IDisposable {
 public:
  using Inject = pv::di::Ctor<WindowControllersFactory&>;
  explicit WindowsController(WindowControllersFactory& windowControllersFactory)
      : windowControllersFactory_(windowControllersFactory) {}
  WindowsController(const WindowsController&) = delete;
  WindowsController& operator=(const WindowsController&) = delete;

  pv::Task<void> ShowWindow(std::type_index windowType);
  pv::Task<void> ShowModalWindow(std::type_index windowType) { return Show(windowType); }
  pv::Task<void> HideWindow();
  pv::Task<void> HideModalWindow();
  // Pushes the window (built on its first showing) and shows it.
  pv::Task<void> Show(std::type_index windowType);

  template <typename T>
  pv::Task<void> ShowWindow() {
    WindowControllerTypes::Register<T>();
    return ShowWindow(typeid(T));
  }
  template <typename T>
  pv::Task<void> ShowModalWindow() {
    WindowControllerTypes::Register<T>();
    return ShowModalWindow(typeid(T));
  }

  // The open windows, bottom first.
  const std::vector<IWindowController*>& openedWindows() const { return openedWindows_; }
  // The controller of the type if it was built, else nullptr.
  template <typename T>
  T* Find() const {
    auto found = windows_.find(typeid(T));
    return found == windows_.end() ? nullptr : static_cast<T*>(found->second.get());
  }

  void Dispose() override;

 private:
  WindowControllersFactory& windowControllersFactory_;
  std::vector<IWindowController*> openedWindows_;
  std::unordered_map<std::type_index, std::unique_ptr<IWindowController>> windows_;
  std::vector<IWindowController*> created_;  // in order of creation
};

}  // namespace palvex
