/*
 * Drives window controllers through a stack of open windows. Controllers are built on demand and
 * owned by the type map, while the stack and the creation list hold plain pointers to them, so a
 * controller must stay in the map as long as either refers to it.
 */
#include "ui/windows/windows_controller.h"

#include <stdexcept>

#include "platform/di/type_name.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/tasks/when_all.h"

namespace palvex {

pv::Task<void> WindowsController::Show(std::type_index windowType) {
  auto found = windows_.find(windowType);
  if (found == windows_.end()) {
    std::unique_ptr<IWindowController> controller = windowControllersFactory_.Create(windowType);
    if (!controller) {
      throw std::invalid_argument(pv::Format(
          "You're trying to show the invalid window : {0}. Type must contains IWindowController",
          pv::di::TypeName(windowType)));
    }
    // The map has no order of its own, so this list records it for Dispose().
    created_.push_back(controller.get());
    found = windows_.emplace(windowType, std::move(controller)).first;
  }
  IWindowController& controller = *found->second;
  // Pushed before the show is awaited, so calls made while it still plays already see this window
  // on top.
  openedWindows_.push_back(&controller);
  co_await controller.ShowWindow();
}

pv::Task<void> WindowsController::ShowWindow(std::type_index windowType) {
  std::vector<pv::Task<void>> steps;
  // The old top must be read before Show() pushes the new one. With only A open, showing B hides A
  // and leaves A, B on the stack; HideWindow() then pops B and shows A.
  if (!openedWindows_.empty()) steps.push_back(openedWindows_.back()->HideWindow());
  steps.push_back(Show(windowType));
  co_await pv::WhenAll(std::move(steps));
}

pv::Task<void> WindowsController::HideWindow() {
  std::vector<pv::Task<void>> steps;
  if (!openedWindows_.empty()) {
    IWindowController* top = openedWindows_.back();
    openedWindows_.pop_back();
    steps.push_back(top->HideWindow());
  }
  // After the pop this is the window below; when the last window was closed, nothing is shown.
  if (!openedWindows_.empty()) steps.push_back(openedWindows_.back()->ShowWindow());
  co_await pv::WhenAll(std::move(steps));
}

pv::Task<void> WindowsController::HideModalWindow() {
  if (openedWindows_.empty()) return pv::CompletedTask();
  IWindowController* top = openedWindows_.back();
  openedWindows_.pop_back();
  return top->HideWindow();
}

void WindowsController::Dispose() {
  // Only the stack is emptied; the controllers live on in the map until this object is destroyed.
  openedWindows_.clear();
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
    if (auto* disposable = dynamic_cast<pv::di::IDisposable*>(*it)) {
      // Caught per controller, so one that throws does not keep the older ones from being
      // disposed.
      try {
        disposable->Dispose();
      } catch (const std::exception& e) {
        pv::log::Error(std::string("WindowsController::Dispose(): ") + e.what());
      }
    }
  }
}

}  // namespace palvex
