/*
 * Animates a fill image and announces when it is full. Each call replaces the running tween, and
 * the completion callback carries its own target amount, so only a run towards 1 or more raises
 * the event.
 */
#include "core/loading_bar_widget.h"

#include "platform/assets/registry.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/property_tweens.h"

namespace palvex {

PV_REGISTER_COMPONENT(LoadingBarWidget, "LoadingBarWidget");

void LoadingBarWidget::UpdateProgress(float fillAmount) {
  // Killed first, or the old tween would go on writing fillAmount alongside the new one.
  fill_.Kill();
  auto filled = [this, fillAmount] {
    if (fillAmount >= 1) OnProgressBarFilled.Raise();
  };
  pv::canvas::Image* image = loadingFillImage.get();
  if (!image) {
    // Editor data: without an image the bar cannot show progress, but loading still goes on.
    pv::log::Error("LoadingBarWidget::UpdateProgress(): '" + sceneObject().name() + "' has no loadingFillImage");
    // On this path the event fires before UpdateProgress returns, so listeners must subscribe
    // before the call that fills the bar.
    filled();
    return;
  }
  fill_ = pv::tween::Property(*image, &pv::canvas::Image::fillAmount, &pv::canvas::Image::SetFillAmount, fillAmount,
                              fillingAnimationDuration)
              .Eased(pv::tween::Ease::InCubic)
              .WhenComplete(filled);
}

}  // namespace palvex
