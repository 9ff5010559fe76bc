/*
 * Starts the hide first and drops its task, then hands the caller the task of the main screen's
 * showing.
 */
#include "ui/results/leave_to_main_screen.h"

#include "ui/screens/main_screen_window.h"

namespace palvex {

pv::Task<void> LeaveToMainScreen(HideWindowCommandProvider& hideWindowCommandProvider,
                                 ShowWindowCommandProvider& showWindowCommandProvider) {
  hideWindowCommandProvider.Create()->Execute();
  return showWindowCommandProvider.Create()->Execute<MainScreenWindowController>();
}

}  // namespace palvex
