// Test doubles that record what reaches them: a backend and a whole analytics service.
#pragma once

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

class RecordingNetwork : public IAnalyticsService {
 public:
  void Init() override {
    ++inits;
    if (failInit) throw std::runtime_error("boom");
  }
  void Track(const std::string& eventName, const ParametersPtr& parameters) override {
    events.push_back({eventName, parameters, parameters ? *parameters : AnalyticsParameters{}});
    if (failTrack) throw std::runtime_error("track failed");
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.name);
    return out;
  }

  int inits = 0;
  bool failInit = false;
  bool failTrack = false;
  std::vector<TrackedEvent> events;
};

// The keys of a map, in order.
inline std::vector<std::string> Keys(const AnalyticsParameters& parameters) {
  std::vector<std::string> out;
  for (auto& [key, value] : parameters) out.push_back(key);
  return out;
}

}  // namespace palvex::testing
