// ScrollSnapPager: a horizontal pager over a scroll view. The children added to it become pages,
// each as wide as the view and laid side by side in the scroll view's content; a drag that ends
// moves on to the next or previous page when it went further than `swipeThreshold` of a page (else
// back to the nearest one) and glides there. `selectionPageChanged` tells the new page number
// whenever the page the pager rests on changes.
// Drags forwarded to the scroll view (OnDragBegin/Move/End) page it like drags on it.
// Does not: make or own its pages (whoever adds them does).
// Depends on platform/canvas (scroll view, rect transforms, tweens), platform/tween.
#pragma once

#include <algorithm>

#include "platform/canvas/rect_transform.h"
#include "platform/canvas/scroll_view.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/tween/tween.h"

namespace pv {
class SceneObject;
}

namespace palvex {

class ScrollSnapPager : public pv::Component {
 public:
  pv::Handle<pv::canvas::ScrollView> scrollView;  // empty: the one on this object
  float swipeThreshold = 0.15f;                    // share of a page a drag must cover to turn it
  float snapDuration = 0.25f;                      // seconds of the glide to a page

  pv::Event<int> selectionPageChanged;

  // The scroll view the pager drives (the one on its object when the field is empty), or null.
  pv::canvas::ScrollView* scrollRect() const;
  // Appends the object as the last page.
  void AddChild(pv::SceneObject& page, bool worldPositionStays = false);
  // Takes every page out of the pager, to the scene's root.
  void RemoveAllChildren(bool worldPositionStays = false);
  int pageCount() const;
  int currentPage() const { return currentPage_; }
  // Glides to the page (clamped to the pages there are).
  void GoToScreen(int page);
  // Rests on the page at once (clamped to the pages there are).
  void SetPage(int page);

  template <typename F>
  void VisitFields(F& f) {
    f("scrollView", scrollView)("swipeThreshold", swipeThreshold)("snapDuration", snapDuration);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  pv::canvas::RectTransform* Content() const;
  float PageWidth() const;
  // Places the pages side by side and sizes the content to hold them.
  void Layout();
  void OnDragBegan();
  void OnDragEnded();
  void SetCurrentPage(int page);
  int Clamped(int page) const { return std::clamp(page, 0, std::max(0, pageCount() - 1)); }

  int currentPage_ = 0;
  int dragStartPage_ = 0;
  float dragStartX_ = 0;
  pv::tween::Tween glide_;
  pv::ScopedConnection dragBegan_;
  pv::ScopedConnection dragEnded_;
};

}  // namespace palvex
