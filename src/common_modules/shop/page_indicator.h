// PageIndicator: a row of page dots, one toggle per page in the toggle group on its own object. The
// dots are made from `pageIndicatorTemplate` as pages are added and kept, hidden, when pages go, to
// be reused by the next pages.
// Depends on platform/canvas (toggles), platform/assets (the dot template).
#pragma once

#include <memory>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/assets/template.h"
#include "platform/canvas/toggle.h"
#include "platform/engine/component.h"

namespace palvex {

class PageIndicator : public pv::Component {
 public:
  std::shared_ptr<const pv::assets::Template> pageIndicatorTemplate;  // a template with a Toggle

  int Count() const { return pagesCount_; }
  int SelectedPage() const { return selectedPage_; }
  const std::vector<pv::Handle<pv::canvas::Toggle>>& indicators() const { return indicators_; }

  // Every dot off, out of the group and hidden; no pages.
  void Clear();
  // Shows one more dot, off.
  void AddPage();
  // Turns on the dot of the page (the group turns the others off); nothing for a page not added.
  void SelectPage(int pageNumber);

  void VisitFields(pv::assets::FieldReader& f) { f("pageIndicatorTemplate", pageIndicatorTemplate); }

 protected:
  void Awake() override;

 private:
  pv::canvas::ToggleGroup* Group();

  std::vector<pv::Handle<pv::canvas::Toggle>> indicators_;
  pv::Handle<pv::canvas::ToggleGroup> toggleGroup_;
  int pagesCount_ = 0;
  int selectedPage_ = 0;
};

}  // namespace palvex
