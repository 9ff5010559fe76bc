// The way out of a result window: closes the front window without waiting for its hide, then opens
// the main screen (whose showing starts the level the profile names) and ends once it is shown.
// Depends on the window commands and the main screen.
#pragma once

#include "platform/tasks/task.h"
#include "ui/windows/window_commands.h"

namespace palvex {

pv::Task<void> LeaveToMainScreen(HideWindowCommandProvider& hideWindowCommandProvider,
                                 ShowWindowCommandProvider& showWindowCommandProvider);

}  // namespace palvex
