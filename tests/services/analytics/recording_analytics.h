// Test doubles that record what reaches them: a backend and a whole analytics service.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/analytics/analytics.h"

namespace palvex::testing {

struct TrackedEvent {
  std::string name;
  ParametersPtr parameters;  // the map object itself, as the producer or dispatcher passed it
  AnalyticsParameters copy;  // what it held when it arrived
};

// Also the collector's delivery: an event counts as delivered once tracked, unless `delivering` is off.
class RecordingNetwork : public IAnalyticsService, public IEventDelivery {
 public:
  void Init() override {
    ++inits;
    if (failInit) throw std::runtime_error("boom");
  }
  void Track(const std::string& eventName, const ParametersPtr& parameters) override {
    events.push_back({eventName, parameters, parameters ? *parameters : AnalyticsParameters{}});
    if (failTrack) throw std::runtime_error("track failed");
  }
  void SetInsertId(const std::string& eventName, const std::string& insertId) override { insertIds[eventName] = insertId; }
  bool WasDelivered(const std::string& eventName) const override {
    if (!delivering) return false;
    for (auto& e : events) {
      if (e.name == eventName) return true;
    }
    return false;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.name);
    return out;
  }

  int inits = 0;
  bool failInit = false;
  bool failTrack = false;
  bool delivering = true;
  std::vector<TrackedEvent> events;
  std::map<std::string, std::string> insertIds;
};

// The keys of a map, in order.
inline std::vector<std::string> Keys(const AnalyticsParameters& parameters) {
  std::vector<std::string> out;
  for (auto& [key, value] : parameters) out.push_back(key);
  return out;
}

}  // namespace palvex::testing
