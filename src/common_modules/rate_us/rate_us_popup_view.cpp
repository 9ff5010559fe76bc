/*
 * Collects the rating and reports the player's decision. Awake() subscribes to the buttons through
 * Listen(), which records each connection in clicks_ so that OnDestroy() can undo it. Star taps
 * only change currentRate_ and the images; the rate button sends whatever currentRate_ holds.
 */
#include "common_modules/rate_us/rate_us_popup_view.h"

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"

namespace palvex {

void RateUsPopupView::Awake() {
  // i is captured by value, so each star keeps its own index.
  for (size_t i = 0; i < starsButton.size(); ++i) Listen(starsButton[i], [this, i] { ChangeStar(int(i)); });
  FillStars(0);
  Listen(rateButton, [this] { OnRateButtonClick.Raise(currentRate_); });
  Listen(laterButton, [this] { OnLaterButtonClick.Raise(); });
}

void RateUsPopupView::OnDestroy() {
  for (Click& click : clicks_) {
    if (click.button) click.button->clicked.Unsubscribe(click.id);
  }
  clicks_.clear();
}

void RateUsPopupView::Listen(const pv::Handle<pv::canvas::Button>& button, std::function<void()> handler) {
  if (button) clicks_.push_back({button, button->clicked.Subscribe(std::move(handler))});
}

void RateUsPopupView::Show() { sceneObject().SetActive(true); }

void RateUsPopupView::Hide() { sceneObject().SetActive(false); }

void RateUsPopupView::ChangeStar(int index) {
  currentRate_ = index + 1;
  FillStars(currentRate_);
}

void RateUsPopupView::FillStars(int filled) {
  for (size_t i = 0; i < starsImage.size(); ++i) {
    // With filled at 3, images 0, 1 and 2 become full and those from image 3 on empty.
    if (starsImage[i]) starsImage[i]->sprite = int(i) < filled ? fullStarSprite : unfullStarSprite;
  }
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::RateUsPopupView, "RateUsPopupView");
