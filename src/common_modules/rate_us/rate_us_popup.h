// The rate-us pop-up's logic. RateUsPopupModel exposes the store page of RateUsConfig.
// RateUsPopupController listens to the view from Initialize() to Dispose(): a rating of at least
// MinRateValue stars raises OnRateApp and opens the store page; any rating, and "later", hides the
// pop-up. Depends on RateUsConfig, RateUsPopupView, platform/di, the engine's device (opening URLs).
#pragma once

#include <string>

#include "common_modules/rate_us/rate_us_config.h"
#include "common_modules/rate_us/rate_us_popup_view.h"
#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"

namespace palvex {

class RateUsPopupModel {
 public:
  using Inject = pv::di::Ctor<const RateUsConfig&>;
  explicit RateUsPopupModel(const RateUsConfig& config) : config_(config) {}

  const std::string& RateUrl() const { return config_.RateUrl; }

 private:
  const RateUsConfig& config_;
};

class RateUsPopupController : public pv::di::IInitializable, public pv::di::IDisposable {
 public:
  static constexpr int MinRateValue = 4;

  using Inject = pv::di::Ctor<RateUsPopupModel&, RateUsPopupView&>;
  RateUsPopupController(RateUsPopupModel& model, RateUsPopupView& view);

  // Raised when the player gave a good rating, before the store page opens.
  pv::Event<> OnRateApp;

  void Initialize() override;
  void Dispose() override;
  // Shows the pop-up (nothing once its view is gone).
  void ShowWindow();

  void ViewOnRateButtonClick(int rate);
  void ViewOnLaterButtonClick();

 private:
  void HideView();

  RateUsPopupModel& model_;
  pv::Handle<RateUsPopupView> view_;
  pv::ConnectionId rateClick_ = 0;
  pv::ConnectionId laterClick_ = 0;
};

}  // namespace palvex
