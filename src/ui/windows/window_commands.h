// Commands that open and close windows, each made fresh by its provider's Create() and executed
// once. The factories build a command with the window system injected; window controllers ask the
// providers for commands, the UI scene's start asks the show factory directly.
//   ShowWindowCommand       Execute<T>() / Execute(type): WindowsController::ShowWindow
//   ShowModalWindowCommand  Execute<T>() / Execute(type): WindowsController::ShowModalWindow
//   HideWindowCommand       Execute(): WindowsController::HideWindow
//   HideModalWindowCommand  Execute(): WindowsController::HideModalWindow
// A command's task belongs to the window system, so it may be dropped once executed.
// Depends on the window system and the container's factories.
#pragma once

#include <memory>
#include <typeindex>

#include "platform/di/factory.h"
#include "platform/di/inject.h"
#include "platform/tasks/task.h"
#include "ui/windows/windows_controller.h"

namespace palvex {

class BaseWindowCommand {
 public:
  using Inject = pv::di::Ctor<WindowsController&>;
  explicit BaseWindowCommand(WindowsController& windowsController) : windowsController(windowsController) {}
  virtual ~BaseWindowCommand() = default;

 protected:
  WindowsController& windowsController;
};

class ShowWindowCommand : public BaseWindowCommand {
 public:
  using BaseWindowCommand::BaseWindowCommand;
  template <typename T>
  pv::Task<void> Execute() {
    return windowsController.ShowWindow<T>();
  }
  pv::Task<void> Execute(std::type_index windowType) { return windowsController.ShowWindow(windowType); }
};

class ShowModalWindowCommand : public BaseWindowCommand {
 public:
  using BaseWindowCommand::BaseWindowCommand;
  template <typename T>
  pv::Task<void> Execute() {
    return windowsController.ShowModalWindow<T>();
  }
  pv::Task<void> Execute(std::type_index windowType) { return windowsController.Show(windowType); }
};

class HideWindowCommand : public BaseWindowCommand {
 public:
  using BaseWindowCommand::BaseWindowCommand;
  pv::Task<void> Execute() { return windowsController.HideWindow(); }
};

class HideModalWindowCommand : public BaseWindowCommand {
 public:
  using BaseWindowCommand::BaseWindowCommand;
  pv::Task<void> Execute() { return windowsController.HideModalWindow(); }
};

// A new command per Create(), built in the scope the factory is bound in.
template <typename Command>
class WindowCommandFactory : public pv::di::Factory<Command> {
 public:
  using pv::di::Factory<Command>::Factory;
};

template <typename Command>
class WindowCommandProvider {
 public:
  using Inject = pv::di::Ctor<WindowCommandFactory<Command>&>;
  explicit WindowCommandProvider(WindowCommandFactory<Command>& factory) : factory_(factory) {}
  std::unique_ptr<Command> Create() { return factory_.Create(); }

 private:
  WindowCommandFactory<Command>& factory_;
};

using ShowWindowCommandFactory = WindowCommandFactory<ShowWindowCommand>;
using ShowModalWindowCommandFactory = WindowCommandFactory<ShowModalWindowCommand>;
using HideWindowCommandFactory = WindowCommandFactory<HideWindowCommand>;
using HideModalWindowCommandFactory = WindowCommandFactory<HideModalWindowCommand>;
using ShowWindowCommandProvider = WindowCommandProvider<ShowWindowCommand>;
using ShowModalWindowCommandProvider = WindowCommandProvider<ShowModalWindowCommand>;
using HideWindowCommandProvider = WindowCommandProvider<HideWindowCommand>;
using HideModalWindowCommandProvider = WindowCommandProvider<HideModalWindowCommand>;

}  // namespace palvex
