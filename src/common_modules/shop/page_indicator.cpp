/*
 * Shows one toggle per page and keeps spare ones for later. The first pagesCount_ entries of
 * indicators_ are in use and the rest are hidden spares, so a refill calls Clear(), then AddPage()
 * for each page, then SelectPage().
 */
#include "common_modules/shop/page_indicator.h"

#include <stdexcept>

#include "platform/assets/content.h"
#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace palvex {

void PageIndicator::Awake() { Group(); }

// Looks the group up on first need and again while none is held, so AddPage() does not depend on
// Awake() having run; null when the object has no ToggleGroup.
pv::canvas::ToggleGroup* PageIndicator::Group() {
  if (!toggleGroup_) {
    if (auto* group = sceneObject().GetComponent<pv::canvas::ToggleGroup>()) toggleGroup_ = pv::HandleOf(*group);
  }
  return toggleGroup_.get();
}

void PageIndicator::Clear() {
  for (auto& indicator : indicators_) {
    if (!indicator) continue;
    indicator->SetIsOnWithoutNotify(false);
    indicator->SetGroup(nullptr);
    indicator->sceneObject().SetActive(false);
  }
  pagesCount_ = 0;
  selectedPage_ = 0;
}

void PageIndicator::AddPage() {
  // After Clear() with 5 dots kept, five calls reuse them, since counts 0 to 4 are below 5; the
  // sixth builds a new one.
  if (pagesCount_ >= int(indicators_.size())) {
    if (!pageIndicatorTemplate) throw std::logic_error("PageIndicator::AddPage(): the field 'pageIndicatorTemplate' is not set");
    pv::assets::InstantiateOptions options;
    options.parent = &transform();
    pv::SceneObject& dot = engine().GetSubsystem<pv::assets::Content>().Instantiate(*pageIndicatorTemplate, options);
    auto* toggle = dot.GetComponentInChildren<pv::canvas::Toggle>(true);
    if (!toggle) throw std::logic_error("PageIndicator::AddPage(): the template '" + pageIndicatorTemplate->assetPath() + "' has no Toggle");
    indicators_.push_back(pv::HandleOf(*toggle));
  }
  pv::canvas::Toggle* indicator = indicators_[size_t(pagesCount_)].get();
  // A dot destroyed from outside still takes its slot, so page numbers and indices stay aligned.
  if (indicator) {
    indicator->SetIsOnWithoutNotify(false);
    indicator->sceneObject().SetActive(true);
    indicator->SetGroup(Group());
  }
  ++pagesCount_;
}

void PageIndicator::SelectPage(int pageNumber) {
  if (pageNumber < 0 || pageNumber >= pagesCount_) return;
  // Turning the dot on makes its group turn the others off.
  if (pv::canvas::Toggle* indicator = indicators_[size_t(pageNumber)].get()) indicator->SetIsOn(true);
  selectedPage_ = pageNumber;
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::PageIndicator, "PageIndicator");
