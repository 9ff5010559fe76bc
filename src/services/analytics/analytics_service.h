// AnalyticsService: the one place events go. It stamps the common parameters into each event's
// map and hands the same map to every backend, in the order the container lists them (which is
// also the order they are initialised in).
// Does not: catch a backend's exception from Track (it reaches the producer; later backends miss
// the event), or know which backends exist.
// Depends on analytics.h, common_parameters_provider.h, platform/di.
#pragma once

#include <vector>

#include "platform/di/inject.h"
#include "services/analytics/analytics.h"
#include "services/analytics/common_parameters_provider.h"

namespace palvex {

class AnalyticsService : public IAnalyticsService {
 public:
  using Inject = pv::di::Ctor<std::vector<IAnalyticsNetwork*>, CommonParametersProvider&>;
  AnalyticsService(std::vector<IAnalyticsNetwork*> networks, CommonParametersProvider& commonParametersProvider);

  // Initialises every backend; one that throws is logged and stays in the list.
  void Init() override;
  // A null map becomes a new empty one; "event_timestamp" is always the moment of this call.
  void Track(const std::string& eventName, const ParametersPtr& parameters) override;

 private:
  std::vector<IAnalyticsNetwork*> networks_;
  CommonParametersProvider& commonParametersProvider_;
};

}  // namespace palvex
