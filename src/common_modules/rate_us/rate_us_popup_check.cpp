// The content validator's check of rate-us pop-ups: a pop-up needs its rate and later buttons, at
// least one star, one image per star button and both star sprites. Missing pieces leave a pop-up
// that cannot be rated or closed, or stars that do not fill: authoring mistakes, not faults.
#include "common_modules/rate_us/rate_us_popup_view.h"
#include "platform/assets/validator.h"
#include "platform/engine/scene_object.h"

namespace palvex {
namespace {

void CheckRateUsPopups(const pv::assets::Template& source, pv::SceneObject& root, pv::assets::CheckContext& context) {
  for (RateUsPopupView* view : root.GetComponentsInChildren<RateUsPopupView>(true)) {
    std::string fields = pv::assets::CheckContext::PathOf(root, *view) + "/fields/";
    auto report = [&](const char* field, const std::string& message) {
      context.Report(source.assetPath(), fields + field, message);
    };
    if (!view->rateButton) report("rateButton", "the pop-up needs a rate button");
    if (!view->laterButton) report("laterButton", "the pop-up needs a later button");
    if (view->starsButton.empty()) report("starsButton", "the pop-up needs at least one star");
    if (view->starsImage.size() != view->starsButton.size()) {
      report("starsImage", "one image per star button: " + std::to_string(view->starsButton.size()) + " buttons, " +
                               std::to_string(view->starsImage.size()) + " images");
    }
    if (!view->fullStarSprite) report("fullStarSprite", "the sprite of a filled star is not set");
    if (!view->unfullStarSprite) report("unfullStarSprite", "the sprite of an empty star is not set");
  }
}

}  // namespace
}  // namespace palvex

PV_REGISTER_TEMPLATE_CHECK(pv::assets::CheckDepth::Thorough, palvex::CheckRateUsPopups);
