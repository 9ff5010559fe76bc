/*
 * Listens for ratings from construction to destruction; the callback captures this, so the
 * destructor has to remove it.
 */
#include "common_modules/rate_us/rate_us_service.h"

namespace palvex {

RateUsService::RateUsService(RateUsModel& model, IRateUs& rateUs)
    : model_(model), rateUs_(rateUs), rated_(rateUs.AddOnRateApp([this] { MarkRated(); })) {}

RateUsService::~RateUsService() { rateUs_.RemoveOnRateApp(rated_); }

void RateUsService::ShowRateWindow() {
  if (model_.CanShowRateWindow()) rateUs_.MarkRated();
}

}  // namespace palvex
