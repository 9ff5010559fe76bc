// The module's example of use, for the example scene "RateUsExample": a panel that shows the
// player's level, a button that asks for a rating (RateUsService::ShowRateWindow) and one that
// raises the level by 1. ExampleRateConditionalProvider is the level (UserData::Level), so the
// prompt shows once the level reaches RateUsConfig::Value.
// ExampleRateUsInstaller binds the example's provider, model, view (from the hierarchy) and
// controller; it also places the pop-up template (`popup`) under `popupParent`, where the
// module's installer finds its view. Depends on the rate-us module, persistence (UserData),
// platform/canvas.
#pragma once

#include <memory>

#include "common_modules/rate_us/rate_conditional_provider.h"
#include "common_modules/rate_us/rate_us_service.h"
#include "persistence/data_container.h"
#include "platform/assets/fields.h"
#include "platform/assets/template.h"
#include "platform/canvas/button.h"
#include "platform/canvas/text_label.h"
#include "platform/di/installer.h"
#include "platform/di/lifecycle.h"

namespace palvex {

class ExampleRateUsModel {
 public:
  using Inject = pv::di::Ctor<DataContainer&>;
  explicit ExampleRateUsModel(DataContainer& dataContainer) : dataContainer_(dataContainer) {}

  int Level() const;
  void RaiseLevel();

 private:
  DataContainer& dataContainer_;
};

class ExampleRateConditionalProvider : public IRateConditionalProvider {
 public:
  using Inject = pv::di::Ctor<ExampleRateUsModel&>;
  explicit ExampleRateConditionalProvider(ExampleRateUsModel& model) : model_(model) {}

  int GetConditionalValue() override { return model_.Level(); }

 private:
  ExampleRateUsModel& model_;
};

class ExampleRateUsView : public pv::Component {
 public:
  pv::Handle<pv::canvas::Button> showRateButton;
  pv::Handle<pv::canvas::Button> levelUpButton;
  pv::Handle<pv::canvas::TextLabel> levelText;

  void SetLevel(int level);

  void VisitFields(pv::assets::FieldReader& f) {
    f("showRateButton", showRateButton)("levelUpButton", levelUpButton)("levelText", levelText);
  }
};

class ExampleRateUsController : public pv::di::IInitializable, public pv::di::IDisposable {
 public:
  using Inject = pv::di::Ctor<ExampleRateUsModel&, ExampleRateUsView&, RateUsService&>;
  ExampleRateUsController(ExampleRateUsModel& model, ExampleRateUsView& view, RateUsService& service)
      : model_(model), view_(pv::HandleOf(view)), service_(service) {}

  void Initialize() override;
  void Dispose() override;

 private:
  ExampleRateUsModel& model_;
  pv::Handle<ExampleRateUsView> view_;
  RateUsService& service_;
  pv::ConnectionId showRate_ = 0;
  pv::ConnectionId levelUp_ = 0;
};

class ExampleRateUsInstaller : public pv::di::InstallerComponent {
 public:
  std::shared_ptr<const pv::assets::Template> popup;
  pv::Handle<pv::SceneObject> popupParent;

  void InstallBindings(pv::di::DiContainer& container) override;
  void VisitFields(pv::assets::FieldReader& f) { f("popup", popup)("popupParent", popupParent); }
};

}  // namespace palvex
