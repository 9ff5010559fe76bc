// RateUsModel: whether the rate-us prompt may show (not rated yet, and the host's condition value
// has reached RateUsConfig::Value) and recording a rating in RateUsData. Reads the record from
// the DataContainer on each call, so it may be built before the record is registered.
// Depends on persistence (DataContainer), RateUsConfig, IRateConditionalProvider.
#pragma once

#include "common_modules/rate_us/rate_conditional_provider.h"
#include "common_modules/rate_us/rate_us_config.h"
#include "persistence/data_container.h"
#include "platform/di/inject.h"

namespace palvex {

class RateUsModel {
 public:
  using Inject = pv::di::Ctor<DataContainer&, const RateUsConfig&, IRateConditionalProvider&>;
  RateUsModel(DataContainer& dataContainer, const RateUsConfig& config, IRateConditionalProvider& provider)
      : dataContainer_(dataContainer), config_(config), provider_(provider) {}

  bool CanShowRateWindow() const;
  // Rated for good; written at the next save.
  void MarkRated();

 private:
  DataContainer& dataContainer_;
  const RateUsConfig& config_;
  IRateConditionalProvider& provider_;
};

}  // namespace palvex
