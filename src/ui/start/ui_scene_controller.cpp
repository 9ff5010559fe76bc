/*
 * Opens the first windows of the UI scene once its services are injected. Construct() has to run
 * before Start(), which uses the stored pointers to open the main screen and then, on top of it,
 * the update window.
 */
#include "ui/start/ui_scene_controller.h"

#include <exception>
#include <string>

#include "platform/assets/registry.h"
#include "platform/engine/log.h"
#include "ui/screens/main_screen_window.h"
#include "ui/start/app_update_window.h"

namespace palvex {

PV_REGISTER_COMPONENT(UiSceneController, "UiSceneController");

void UiSceneController::Construct(ShowWindowCommandFactory& showWindowCommandFactory,
                                  AppVersionComparerService& appVersionComparerService,
                                  ShowModalWindowCommandProvider& showModalWindowCommandProvider) {
  showWindowCommandFactory_ = &showWindowCommandFactory;
  appVersionComparerService_ = &appVersionComparerService;
  showModalWindowCommandProvider_ = &showModalWindowCommandProvider;
}

void UiSceneController::Start() {
  // Construct() sets the three pointers together, so testing one covers them all.
  if (!showWindowCommandFactory_) {
    pv::log::Error("UiSceneController::Start(): not injected; the UI scene has no window system");
    return;
  }
  showWindowCommandFactory_->Create()->Execute<MainScreenWindowController>();
  bool update = false;
  // A failed version check leaves update false, so the main screen stays usable.
  try {
    update = appVersionComparerService_->IsUpdateApp();
  } catch (const std::exception& e) {
    pv::log::Error(std::string("UiSceneController::Start(): ") + e.what());
  }
  if (update) showModalWindowCommandProvider_->Create()->Execute<AppUpdateWindowController>();
}

}  // namespace palvex
