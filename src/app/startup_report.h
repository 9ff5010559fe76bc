// The start-up report of --report-startup: logs, measured from the start of main(), when each
// scene became active or went, when the loading screen was first drawn (windowed), and when the UI
// scene ran its first frame, with the process's peak memory at each moment.
// Depends on the engine core only.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/event.h"

namespace palvex::app {

class StartupReport : public pv::Subsystem {
 public:
  // Parks the report in the engine; it logs as the moments come.
  static StartupReport& Install(pv::Engine& engine, std::chrono::steady_clock::time_point start);

  StartupReport(pv::Engine& engine, std::chrono::steady_clock::time_point start);
  ~StartupReport() override;

 private:
  // A moment that comes in the first frame after the named scene became active.
  struct Awaited {
    std::string scene;
    pv::FramePhase phase;
    std::string what;
    std::int64_t activeFrame = -1;  // the frame in which the scene became active; -1: not yet
    bool reported = false;
  };
  void Check(pv::FramePhase phase);
  void Log(const std::string& what) const;

  pv::Engine& engine_;
  std::chrono::steady_clock::time_point start_;
  std::vector<Awaited> awaited_;
  pv::ScopedConnection sceneLoaded_;
  pv::ScopedConnection sceneUnloading_;
  std::vector<int> hooks_;
};

// The process's peak resident memory in KiB (0 when the system does not say).
long PeakMemoryKiB();

}  // namespace palvex::app
