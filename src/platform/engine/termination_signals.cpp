/*
 * The handler only records the signal's number; a hook in the frame's event phase polls it and
 * does the logging and quitting from ordinary code.
 */
#include "platform/engine/termination_signals.h"

#include <csignal>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace pv {

namespace {

// A handler may interrupt any instruction, so it touches nothing but this type, which is written
// whole.
volatile std::sig_atomic_t received = 0;

extern "C" void OnTerminationSignal(int signal) {
  received = signal;
  // The next one takes the default action: the process ends.
  std::signal(signal, SIG_DFL);
}

}  // namespace

void QuitOnTerminationSignals(Engine& engine) {
  received = 0;
  std::signal(SIGTERM, OnTerminationSignal);
  std::signal(SIGINT, OnTerminationSignal);
  engine.AddHook(FramePhase::PumpEvents, [&engine] {
    // The flag stays set after the first signal, so quitRequested() keeps later frames from
    // logging and quitting again.
    if (received == 0 || engine.quitRequested()) return;
    log::Info(std::string("received ") + (received == SIGINT ? "SIGINT" : "SIGTERM") + ": quitting");
    engine.Quit();
  });
}

}  // namespace pv
