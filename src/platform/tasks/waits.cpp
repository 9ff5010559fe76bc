/*
 * Checks arguments and converts units before handing each wait to the current scheduler; a
 * negative duration throws at the call itself, not later when the task is awaited.
 */
#include "platform/tasks/waits.h"

#include <stdexcept>
#include <string>

#include "platform/tasks/scheduler.h"

namespace pv {

Task<void> Delay(int milliseconds, const CancellationToken& token) {
  if (milliseconds < 0) throw std::invalid_argument("Delay(): negative duration " + std::to_string(milliseconds) + " ms");
  // 1500 ms becomes 1.5 s; dividing by 1000.0 keeps the fraction that integer division would drop.
  return tasks::Current().Delay(milliseconds / 1000.0, token);
}

Task<void> GameDelay(double seconds) {
  if (seconds < 0) throw std::invalid_argument("GameDelay(): negative duration " + std::to_string(seconds) + " s");
  return tasks::Current().GameDelay(seconds);
}

Task<void> NextFrame() { return tasks::Current().NextFrame(); }

}  // namespace pv
