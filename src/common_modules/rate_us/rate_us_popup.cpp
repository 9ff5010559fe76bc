/*
 * Handles the pop-up's buttons between Initialize() and Dispose(): both clicks end in HideView(),
 * and a high enough rating first leads to the store page. The view is held by handle and tested
 * before each use, so a destroyed view is skipped.
 */
#include "common_modules/rate_us/rate_us_popup.h"

#include "platform/engine/engine.h"

namespace palvex {

RateUsPopupController::RateUsPopupController(RateUsPopupModel& model, RateUsPopupView& view)
    : model_(model), view_(pv::HandleOf(view)) {}

void RateUsPopupController::Initialize() {
  if (!view_) return;
  rateClick_ = view_->OnRateButtonClick.Subscribe([this](int rate) { ViewOnRateButtonClick(rate); });
  laterClick_ = view_->OnLaterButtonClick.Subscribe([this] { ViewOnLaterButtonClick(); });
}

void RateUsPopupController::Dispose() {
  // The view may be gone already, and its events with it.
  if (!view_) return;
  view_->OnRateButtonClick.Unsubscribe(rateClick_);
  view_->OnLaterButtonClick.Unsubscribe(laterClick_);
}

void RateUsPopupController::ShowWindow() {
  if (view_) view_->Show();
}

void RateUsPopupController::ViewOnRateButtonClick(int rate) {
  // With MinRateValue at 4, a rating of 4 passes, while 3, or 0 for no star tapped, just closes
  // the pop-up.
  if (rate >= MinRateValue) {
    OnRateApp.Raise();
    pv::Engine::Current().device().OpenUrl(model_.RateUrl());
  }
  HideView();
}

void RateUsPopupController::ViewOnLaterButtonClick() { HideView(); }

void RateUsPopupController::HideView() {
  if (view_) view_->Hide();
}

}  // namespace palvex
