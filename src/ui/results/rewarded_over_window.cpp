/*
 * Hides the window only while the video's answer is still pending, so the object's inactive state
 * later tells whether there is anything to bring back.
 */
#include "ui/results/rewarded_over_window.h"

#include "platform/engine/scene_object.h"

namespace palvex {

pv::Task<bool> ShowRewardedOverWindow(AdsService& adsService, std::string placement, BaseWindowView& view) {
  pv::Task<bool> rewarded = adsService.ShowRewardedAwaitable(std::move(placement));
  if (!rewarded.IsCompleted()) view.sceneObject().SetActive(false);
  return rewarded;
}

pv::Task<void> BringBackAfterVideo(BaseWindowView& view) {
  return view.sceneObject().activeSelf() ? pv::CompletedTask() : view.Show();
}

}  // namespace palvex
