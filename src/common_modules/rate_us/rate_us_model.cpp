/*
 * Decides whether to prompt; once the player has rated, the host's provider is no longer asked.
 */
#include "common_modules/rate_us/rate_us_model.h"

#include "common_modules/rate_us/rate_us_data.h"

namespace palvex {

bool RateUsModel::CanShowRateWindow() const {
  if (dataContainer_.GetData<RateUsData>().WasRated()) return false;
  // Reaching the value is enough: with Value 3, a level of 3 passes and 2 does not.
  return provider_.GetConditionalValue() >= config_.Value;
}

void RateUsModel::MarkRated() { dataContainer_.GetData<RateUsData>().MarkRated(); }

}  // namespace palvex
