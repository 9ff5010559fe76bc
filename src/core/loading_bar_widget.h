// LoadingBarWidget: the loading screen's bar. Each UpdateProgress animates the fill image from
// where it stands to the new amount (in-cubic ease, `fillingAnimationDuration` seconds), stopping
// the previous animation without completing it; OnProgressBarFilled is raised when an animation
// to 1 or more completes, once per such animation.
// Not here: what loads behind the bar (LoadingSceneIniter). Depends on platform/canvas and
// platform/tween.
#pragma once

#include "platform/canvas/image.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/tween/tween.h"

namespace palvex {

class LoadingBarWidget : public pv::Component {
 public:
  float fillingAnimationDuration = 1.0f;  // seconds, for every fill animation
  pv::Handle<pv::canvas::Image> loadingFillImage;

  pv::Event<> OnProgressBarFilled;

  void UpdateProgress(float fillAmount);

  template <typename F>
  void VisitFields(F& f) {
    f("fillingAnimationDuration", fillingAnimationDuration)("loadingFillImage", loadingFillImage);
  }

 protected:
  void OnDestroy() override { fill_.Kill(); }

 private:
  pv::tween::Tween fill_;
};

}  // namespace palvex
