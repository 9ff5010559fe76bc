// A rewarded video over a result window. While a video plays the window is put away (its object
// deactivated): the video covers it, and the answer comes only a while after the video has closed
// (a late reward still counts), so a window left in place would show the offer just taken again
// in between. A video that paid nothing brings the window back through its show.
// Depends on the ads service and the window views.
#pragma once

#include <string>

#include "platform/tasks/task.h"
#include "services/ads/ads_service.h"
#include "ui/windows/base_window_view.h"

namespace palvex {

// Whether the reward was granted; the view stays put away after a paid video (the caller leaves).
// When no video is at hand the answer (false) is there at once and the view never went.
pv::Task<bool> ShowRewardedOverWindow(AdsService& adsService, std::string placement, BaseWindowView& view);
// Shows the view again if a video put it away; completes at once when it never went.
pv::Task<void> BringBackAfterVideo(BaseWindowView& view);

}  // namespace palvex
