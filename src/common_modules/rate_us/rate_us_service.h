// RateUsService: what the host calls. ShowRateWindow() asks for a rating when the model allows it;
// a rating reported by the platform (IRateUs::OnRateApp) is recorded through the model.
// Depends on RateUsModel, IRateUs.
#pragma once

#include "common_modules/rate_us/rate_us.h"
#include "common_modules/rate_us/rate_us_model.h"
#include "platform/di/inject.h"

namespace palvex {

class RateUsService {
 public:
  using Inject = pv::di::Ctor<RateUsModel&, IRateUs&>;
  RateUsService(RateUsModel& model, IRateUs& rateUs);
  ~RateUsService();
  RateUsService(const RateUsService&) = delete;
  RateUsService& operator=(const RateUsService&) = delete;

  void ShowRateWindow();
  void MarkRated() { model_.MarkRated(); }

 private:
  RateUsModel& model_;
  IRateUs& rateUs_;
  pv::ConnectionId rated_;
};

}  // namespace palvex
