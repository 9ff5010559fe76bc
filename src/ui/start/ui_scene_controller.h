// UiSceneController: the UI scene's start. On its first frame it opens the main screen (whose
// showing starts the current level) and, when the running version is older than the remotely
// configured minimum, the update window over it as a modal window, in the same frame. A version
// that cannot be read is logged and leaves the update window closed.
// Depends on the window system, the main screen, the update window and the version comparer.
#pragma once

#include "platform/di/inject.h"
#include "platform/engine/component.h"
#include "services/remote_config/app_version_comparer_service.h"
#include "ui/windows/window_commands.h"

namespace palvex {

class UiSceneController : public pv::Component, public pv::di::Injected<UiSceneController> {
 public:
  void Construct(ShowWindowCommandFactory& showWindowCommandFactory, AppVersionComparerService& appVersionComparerService,
                 ShowModalWindowCommandProvider& showModalWindowCommandProvider);
  using InjectMethod = pv::di::Method<&UiSceneController::Construct>;

 protected:
  void Start() override;

 private:
  // Scope services: the scope ends before the scene that holds this component.
  ShowWindowCommandFactory* showWindowCommandFactory_ = nullptr;
  AppVersionComparerService* appVersionComparerService_ = nullptr;
  ShowModalWindowCommandProvider* showModalWindowCommandProvider_ = nullptr;
};

}  // namespace palvex
