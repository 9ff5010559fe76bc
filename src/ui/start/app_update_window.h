// The update window: shown over the main screen when the running version is older than the
// remotely configured minimum. Its one button opens the store page of the running platform; the
// window stays open afterwards. Depends on the window system and the store addresses of
// AppVersionComparerSettings.
#pragma once

#include "platform/assets/fields.h"
#include "platform/canvas/button.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "services/remote_config/app_version_comparer_settings.h"
#include "ui/windows/window_controller.h"

namespace palvex {

class AppUpdateWindowView : public BaseWindowView {
 public:
  pv::Handle<pv::canvas::Button> updateButton;
  pv::Event<> UpdateApplication;

  void VisitFields(pv::assets::FieldReader& f) { f("updateButton", updateButton); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateButtonListener() { UpdateApplication.Raise(); }
  pv::ConnectionId click_ = 0;
};

class AppUpdateWindowController : public BaseWindowController<AppUpdateWindowView> {
 public:
  using Inject = pv::di::Ctor<const AppVersionComparerSettings&>;
  explicit AppUpdateWindowController(const AppVersionComparerSettings& versionComparerSettings)
      : versionComparerSettings_(versionComparerSettings) {}

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  void OnUpdateApplication();
  const AppVersionComparerSettings& versionComparerSettings_;
  pv::ConnectionId updateApplication_ = 0;
};

}  // namespace palvex
