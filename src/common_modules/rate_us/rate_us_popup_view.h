// RateUsPopupView: the rate-us pop-up on a canvas: a row of star buttons with their images in the
// same order, a rate button and a later button. Tapping star i fills stars 0..i and sets the
// rating to i + 1 (the last tapped star wins); the rate button raises OnRateButtonClick with that
// rating (0 when no star was tapped), the later button OnLaterButtonClick. Show() and Hide()
// (de)activate its object. Depends on platform/canvas.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/canvas/button.h"
#include "platform/canvas/image.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"

namespace palvex {

class RateUsPopupView : public pv::Component {
 public:
  pv::Handle<pv::canvas::Button> laterButton;
  pv::Handle<pv::canvas::Button> rateButton;
  std::vector<pv::Handle<pv::canvas::Button>> starsButton;
  std::vector<pv::Handle<pv::canvas::Image>> starsImage;  // parallel to starsButton
  std::shared_ptr<const pv::canvas::Sprite> fullStarSprite;
  std::shared_ptr<const pv::canvas::Sprite> unfullStarSprite;

  pv::Event<> OnLaterButtonClick;
  pv::Event<int> OnRateButtonClick;

  void Show();
  void Hide();
  // Rates index + 1 stars and fills their images.
  void ChangeStar(int index);
  int currentRate() const { return currentRate_; }

  void VisitFields(pv::assets::FieldReader& f) {
    f("laterButton", laterButton)("rateButton", rateButton)("starsButton", starsButton)("starsImage", starsImage);
    f("fullStarSprite", fullStarSprite)("unfullStarSprite", unfullStarSprite);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Click {
    pv::Handle<pv::canvas::Button> button;
    pv::ConnectionId id;
  };
  void Listen(const pv::Handle<pv::canvas::Button>& button, std::function<void()> handler);
  // Sets the images 0..filled-1 full and the others empty.
  void FillStars(int filled);

  int currentRate_ = 0;
  std::vector<Click> clicks_;  // a button may be destroyed before the view: unsubscribed if alive
};

}  // namespace palvex
