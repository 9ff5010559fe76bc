// Window controllers. IWindowController is what the window system shows and hides.
// BaseWindowController<TView> pairs a controller with its one view, made by the view factory when
// the container builds the controller; concrete controllers subscribe to their view's events in
// DoInitialize() (which always sees the view) and unsubscribe in DoDispose().
// Showing makes the view not interactable, plays its show and makes it interactable again once
// that has run to completion while the application runs; hiding makes it not interactable and
// plays its hide. A controller whose view template is missing has no view: showing it throws.
// Depends on the container, the views and their factory, core (task continuations).
#pragma once

#include <stdexcept>
#include <utility>

#include "core/extended_tasks.h"
#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"
#include "platform/di/type_name.h"
#include "platform/engine/handle.h"
#include "platform/tasks/task.h"
#include "ui/windows/base_window_view.h"
#include "ui/windows/window_views_factory.h"

namespace palvex {

class IWindowController {
 public:
  virtual ~IWindowController() = default;
  virtual pv::Task<void> ShowWindow() = 0;
  virtual pv::Task<void> HideWindow() = 0;
};

template <typename TView>
class BaseWindowController : public IWindowController, public pv::di::IInitializable, public pv::di::IDisposable {
  static_assert(std::is_base_of_v<BaseWindowView, TView>);

 public:
  // Runs right after construction: the view first, then Initialize().
  void InjectViewFactory(WindowViewsFactory& factory) {
    if (TView* view = factory.CreateView<TView>()) view_ = pv::HandleOf(*view);
    Initialize();
  }
  using InjectMethod = pv::di::Method<&BaseWindowController::InjectViewFactory>;

  // The view, or nullptr when its template is missing or it was destroyed.
  TView* WindowView() const { return view_.get(); }
  // Ends with the controller: routines that outlast a wait check it before going on.
  const pv::Lifetime& lifetime() const { return lifetime_; }

  // A controller without a view has nothing to subscribe to: its hooks are skipped.
  void Initialize() override {
    if (!view_) return;
    initialized_ = true;
    DoInitialize();
  }
  void Dispose() override {
    if (std::exchange(initialized_, false)) DoDispose();
  }

  pv::Task<void> ShowWindow() override {
    TView& view = RequireView("ShowWindow");
    view.SetViewInteractable(false);
    pv::Task<void> shown = view.Show();
    return ExtendedTasks::ContinueWithCurrentContext(shown, [handle = view_] {
      if (handle) handle->SetViewInteractable(true);
    });
  }
  pv::Task<void> HideWindow() override {
    TView& view = RequireView("HideWindow");
    view.SetViewInteractable(false);
    return view.Hide();
  }

 protected:
  virtual void DoInitialize() {}
  virtual void DoDispose() {}

  TView& RequireView(const char* function) const {
    if (!view_) {
      throw std::logic_error("BaseWindowController::" + std::string(function) + "(): " +
                             pv::di::TypeName<TView>() + " has no view");
    }
    return *view_;
  }

 private:
  pv::Handle<TView> view_;
  bool initialized_ = false;
  pv::Lifetime lifetime_;
};

}  // namespace palvex
