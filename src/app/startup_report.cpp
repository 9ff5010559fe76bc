/*
 * Joins two sources: scene events, which log at once and note the frame in which an awaited scene
 * became active, and two frame hooks, which log the awaited moment in a later frame. Each line
 * carries the frame number, elapsed time and peak memory.
 */
#include "app/startup_report.h"

#include <fstream>
#include <limits>

#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace palvex::app {

namespace {
// After everything else of the phase: the frame is presented, the scene loads are done.
constexpr int kLast = std::numeric_limits<int>::max();
}  // namespace

// Looks for the VmHWM line of the Linux process status; where that file does not open, the loop
// never runs and 0 comes back.
long PeakMemoryKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
    status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return 0;
}

StartupReport& StartupReport::Install(pv::Engine& engine, std::chrono::steady_clock::time_point start) {
  return engine.AddSubsystem(std::make_unique<StartupReport>(engine, start));
}

StartupReport::StartupReport(pv::Engine& engine, std::chrono::steady_clock::time_point start)
    : engine_(engine), start_(start) {
  awaited_.push_back({"Ui", pv::FramePhase::EndOfFrame, "first frame of the UI scene"});
  // Without a window there is no drawing to wait for.
  if (!engine.headless()) awaited_.push_back({"Loading", pv::FramePhase::Render, "loading screen first drawn"});
  sceneLoaded_ = pv::ScopedConnection(engine.scenes().sceneLoaded, [this](pv::Scene& scene) {
    Log("scene '" + scene.name() + "' active");
    for (Awaited& awaited : awaited_) {
      // Only the first activation counts; loading the scene again leaves the frame alone.
      if (awaited.scene == scene.name() && awaited.activeFrame < 0) awaited.activeFrame = engine_.time().frameCount;
    }
  });
  sceneUnloading_ = pv::ScopedConnection(engine.scenes().sceneUnloading,
                                         [this](pv::Scene& scene) { Log("scene '" + scene.name() + "' unloading"); });
  for (pv::FramePhase phase : {pv::FramePhase::Render, pv::FramePhase::EndOfFrame}) {
    hooks_.push_back(engine.AddHook(phase, [this, phase] { Check(phase); }, kLast));
  }
}

StartupReport::~StartupReport() {
  // The hooks capture `this`, so they must go before the object does; the scoped connections
  // disconnect themselves.
  for (int hook : hooks_) engine_.RemoveHook(hook);
}

void StartupReport::Check(pv::FramePhase phase) {
  for (Awaited& awaited : awaited_) {
    if (awaited.phase != phase || awaited.reported || awaited.activeFrame < 0) continue;
    // The activation frame itself does not count: a scene that became active in frame 10 is
    // reported from frame 11 on, at the first pass of its phase.
    if (engine_.time().frameCount <= awaited.activeFrame) continue;
    awaited.reported = true;
    Log(awaited.what);
  }
}

void StartupReport::Log(const std::string& what) const {
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  pv::log::Info("startup: " + what + " at frame " + std::to_string(engine_.time().frameCount) + ", " +
                std::to_string(ms) + " ms after start, peak memory " + std::to_string(PeakMemoryKiB()) + " KiB");
}

}  // namespace palvex::app
