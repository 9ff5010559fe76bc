// Waits as tasks, on the current engine's scheduler (see scheduler.h). Main thread only.
#pragma once

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace pv {

// Ends after `milliseconds` of real (unscaled) time; ends cancelled when `token` is cancelled, so
// `co_await Delay(...)` throws TaskCanceledError. Negative durations are a programming error.
Task<void> Delay(int milliseconds, const CancellationToken& token = {});
// Ends after `seconds` of scaled game time (never while the time scale is 0).
Task<void> GameDelay(double seconds);
// Ends in the next frame.
Task<void> NextFrame();

}  // namespace pv
