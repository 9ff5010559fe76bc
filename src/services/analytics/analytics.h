// The analytics interfaces: an event is a name and a map of parameters (ordered, boxed values:
// text, 32- and 64-bit integers, floats, doubles; null allowed). Maps travel by shared pointer, so
// one map object reaches every backend and a backend that buffers keeps that same object.
// Depends on platform/sdk/analytics (the parameter map).
#pragma once

#include <memory>
#include <string>

#include "platform/sdk/analytics/event_params.h"

namespace palvex {

using AnalyticsParameters = pv::sdk::EventParams;
using AnalyticsValue = pv::sdk::EventValue;
using ParametersPtr = std::shared_ptr<AnalyticsParameters>;

inline ParametersPtr MakeParameters(AnalyticsParameters parameters = {}) {
  return std::make_shared<AnalyticsParameters>(std::move(parameters));
}

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  // Delivers one event; `parameters` may be null.
  virtual void Track(const std::string& eventName, const ParametersPtr& parameters) = 0;
};

class IAnalyticsNetwork : public IAnalytics {
 public:
  // Sets up the backend's SDK; called once at start-up.
  virtual void Init() = 0;
};

// What event producers depend on: the dispatch to every backend.
class IAnalyticsService : public IAnalyticsNetwork {};

// What reached the events collector, for the events an installation sends once (the product
// analytics backend answers).
class IEventDelivery {
 public:
  virtual ~IEventDelivery() = default;
  // Events of this name sent from now on carry `insertId`, so the collector keeps one of them
  // however often, and by however many runs, one is sent.
  virtual void SetInsertId(const std::string& eventName, const std::string& insertId) = 0;
  // Whether an event of that name has reached the collector in this run.
  virtual bool WasDelivered(const std::string& eventName) const = 0;
};

}  // namespace palvex
