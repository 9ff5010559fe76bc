/*
 * Lays the content's children out as pages and moves the content so that one of them fills the
 * view: page n rests at x = -n * PageWidth(). OnDragBegan() records where a drag starts and
 * OnDragEnded() picks the target page from the distance. GoToScreen() glides and SetPage() jumps,
 * and both go through SetCurrentPage(), which alone changes currentPage_ and raises the event.
 * LateUpdate() repeats the layout and corrects a page number that no longer exists.
 */
#include "common_modules/shop/scroll_snap_pager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/assets/registry.h"
#include "platform/canvas/canvas_tweens.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace palvex {

pv::canvas::ScrollView* ScrollSnapPager::scrollRect() const {
  if (pv::canvas::ScrollView* view = scrollView.get()) return view;
  return sceneObject().GetComponent<pv::canvas::ScrollView>();
}

pv::canvas::RectTransform* ScrollSnapPager::Content() const {
  pv::canvas::ScrollView* view = scrollRect();
  return view ? view->content.get() : nullptr;
}

// The viewport's width, or the scroll view's own when it has no viewport; 0 without a scroll view,
// which OnDragEnded() tests before dividing.
float ScrollSnapPager::PageWidth() const {
  pv::canvas::ScrollView* view = scrollRect();
  if (!view) return 0;
  pv::canvas::RectTransform* viewport = view->viewport.get();
  return (viewport ? *viewport : pv::canvas::RectOf(view->sceneObject())).size().x;
}

int ScrollSnapPager::pageCount() const {
  pv::canvas::RectTransform* content = Content();
  return content ? int(content->transform().childCount()) : 0;
}

void ScrollSnapPager::AddChild(pv::SceneObject& page, bool worldPositionStays) {
  pv::canvas::RectTransform* content = Content();
  if (!content) return;
  page.transform().SetParent(&content->transform(), worldPositionStays);
  Layout();
}

void ScrollSnapPager::RemoveAllChildren(bool worldPositionStays) {
  pv::canvas::RectTransform* content = Content();
  if (!content) return;
  std::vector<pv::Transform*> pages = content->transform().children();  // copied: leaving changes the list
  for (pv::Transform* page : pages) page->SetParent(nullptr, worldPositionStays);
  Layout();
}

void ScrollSnapPager::Layout() {
  pv::canvas::RectTransform* content = Content();
  if (!content) return;
  float width = PageWidth();
  const std::vector<pv::Transform*>& pages = content->transform().children();
  // At width 300, three pages sit at x 0, 300 and 600 and the content is 900 wide; page 2 then
  // shows at content x -600.
  for (size_t i = 0; i < pages.size(); ++i) {
    pv::canvas::RectTransform& page = pv::canvas::RectOf(pages[i]->sceneObject());
    page.SetAnchors({0, 0}, {0, 1});
    page.SetPivot({0, 0.5f});
    page.SetSizeDelta({width, 0});
    page.SetAnchoredPosition({width * float(i), 0});
  }
  content->SetAnchors({0, 0}, {0, 1});
  content->SetPivot({0, 0.5f});
  // An empty pager still gets one page of width.
  content->SetSizeDelta({width * float(std::max<size_t>(pages.size(), 1)), 0});
}

void ScrollSnapPager::GoToScreen(int page) {
  pv::canvas::RectTransform* content = Content();
  if (!content) return;
  page = Clamped(page);
  glide_.Kill();
  glide_ = pv::canvas::AnchoredPosition(*content, {-PageWidth() * float(page), content->anchoredPosition().y}, snapDuration);
  // The new number is announced as the glide starts, not when it arrives.
  SetCurrentPage(page);
}

void ScrollSnapPager::SetPage(int page) {
  pv::canvas::RectTransform* content = Content();
  if (!content) return;
  page = Clamped(page);
  glide_.Kill();
  // Leftover scroll speed would carry the content off the page just set.
  if (pv::canvas::ScrollView* view = scrollRect()) view->StopMovement();
  content->SetAnchoredPosition({-PageWidth() * float(page), content->anchoredPosition().y});
  SetCurrentPage(page);
}

void ScrollSnapPager::SetCurrentPage(int page) {
  if (page == currentPage_) return;
  currentPage_ = page;
  selectionPageChanged.Raise(page);
}

void ScrollSnapPager::OnEnable() {
  if (pv::canvas::ScrollView* view = scrollRect()) {
    dragBegan_ = pv::ScopedConnection(view->dragBegan, [this](pv::PointerEvent&) { OnDragBegan(); });
    dragEnded_ = pv::ScopedConnection(view->dragEnded, [this](pv::PointerEvent&) { OnDragEnded(); });
  }
}

void ScrollSnapPager::OnDisable() {
  dragBegan_.Disconnect();
  dragEnded_.Disconnect();
  glide_.Kill();
}

void ScrollSnapPager::OnDragBegan() {
  glide_.Kill();
  dragStartPage_ = currentPage_;
  if (pv::canvas::RectTransform* content = Content()) dragStartX_ = content->anchoredPosition().x;
}

void ScrollSnapPager::OnDragEnded() {
  pv::canvas::RectTransform* content = Content();
  float width = PageWidth();
  if (!content || width <= 0) return;
  float moved = content->anchoredPosition().x - dragStartX_;
  // With width 300 and swipeThreshold 0.15 the limit is 45. From page 1 at x -300, a drag to -330
  // moved 30, so lround(1.1) returns to page 1; a drag to -360 moved 60 and turns to page 2. A
  // longer drag still turns one page.
  int target = int(std::lround(-content->anchoredPosition().x / width));
  // Content moving left shows the next page.
  if (std::fabs(moved) > swipeThreshold * width) target = dragStartPage_ + (moved < 0 ? 1 : -1);
  // The target may be -1 or one past the last page; GoToScreen() clamps it.
  GoToScreen(target);
}

void ScrollSnapPager::LateUpdate() {
  Layout();
  // Pages refilled during the frame may be fewer: rest on the last one there is (checked once the
  // frame's changes are done, so a refill does not send the pager back to the first page).
  pv::canvas::RectTransform* content = Content();
  // With currentPage_ 4 and three pages left, SetPage() clamps to 2 and reports it; a running
  // glide is left to finish first.
  if (content && currentPage_ != Clamped(currentPage_) && !glide_.running()) SetPage(currentPage_);
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::ScrollSnapPager, "ScrollSnapPager");
