/*
 * Moves a row of pages by one shared value, offset_, which SetLayout writes to the content. A drag
 * changes it directly; its end picks a target and calls GoToPage, which either jumps or starts an
 * animation that Update carries to the page. While neither a drag nor an animation runs, SetLayout
 * derives the offset from the current page.
 */
#include "engine/ui/paged_scroll_view.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {

int PagedScrollView::PageCount() const {
  SceneObject* c = content.Get();
  if (!c) return 0;
  int n = 0;
  for (std::size_t i = 0; i < c->ChildCount(); ++i) n += c->Child(i).ActiveSelf() ? 1 : 0;
  return n;
}

float PagedScrollView::PageWidth() const { return Rect().Size().x; }

void PagedScrollView::GoToPage(int page, bool animate) {
  const int count = PageCount();
  // The inner max keeps the range valid with no pages, where the result is 0.
  page = std::clamp(page, 0, std::max(0, count - 1));
  const bool changed = page != currentPage_;
  currentPage_ = page;
  // Ends a drag in progress: later drag events are ignored until a new one begins.
  dragging_ = false;
  if (animate && std::fabs(offset_ - PageOffset(page)) > 0.01f) {
    animating_ = true;
    animFrom_ = offset_;
    animTime_ = 0;
  } else {
    animating_ = false;
    offset_ = PageOffset(page);
    SetLayout();
  }
  // The page index is already updated here, and a change is announced before the settling.
  if (changed) onPageChanged.Invoke(currentPage_);
  if (!animating_) onPageSettled.Invoke(currentPage_);
}

void PagedScrollView::SetLayout() {
  SceneObject* c = content.Get();
  if (!c) return;
  const Vec2 view = Rect().Size();
  const int n = PageCount();
  int index = 0;
  for (std::size_t i = 0; i < c->ChildCount(); ++i) {
    UiRect& page = c->Child(i).Rect();
    if (!c->Child(i).ActiveSelf()) continue;
    page.anchorMin = {0, 0};
    page.anchorMax = {0, 1};
    page.pivot = {0.5f, 0.5f};
    page.sizeDelta = {view.x, 0};
    // Slots count active pages only. In a view 400 wide, slot 1 is centred at 600, and the content
    // offset of -400 brings it to 200, the view's middle.
    page.anchoredPosition = {(float(Slot(index)) + 0.5f) * view.x, 0};
    ++index;
  }
  UiRect& r = c->Rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {0, 1};
  r.pivot = {0, 0.5f};
  r.sizeDelta = {view.x * float(std::max(1, n)), 0};
  // Recomputing at rest keeps the same page in view when the width, page count or direction
  // changes.
  if (!dragging_ && !animating_) offset_ = PageOffset(std::clamp(currentPage_, 0, std::max(0, n - 1)));
  r.anchoredPosition = {offset_, 0};
}

float PagedScrollView::ToLocalDx(const PointerEventData& data) const {
  Vec2 a = Rect().ScreenToLocal(data.position - data.delta), b = Rect().ScreenToLocal(data.position);
  return b.x - a.x;
}

void PagedScrollView::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  animating_ = false;
  dragDistance_ = 0;
  dragTime_ = 0;
  recentVelocity_ = 0;
}

void PagedScrollView::OnDrag(PointerEventData& data) {
  if (!dragging_) return;
  float dx = ToLocalDx(data);
  // Past the first and last page the view follows at half speed, so the end is felt.
  const float min = -float(std::max(0, PageCount() - 1)) * PageWidth(), max = 0;
  // With three pages 400 wide the range is -800 to 0; at offset 0, a step of 20 to the right moves
  // only 10.
  if (offset_ + dx > max || offset_ + dx < min) dx *= 0.5f;
  offset_ += dx;
  dragDistance_ += dx;
  const float dt = std::max(Time::UnscaledDeltaTime(), 1e-3f);
  recentVelocity_ = Lerp(recentVelocity_, data.delta.x / dt, 0.5f);
  SetLayout();
}

void PagedScrollView::OnEndDrag(PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  const float moved = offset_ - PageOffset(currentPage_);
  int target = currentPage_;
  const float width = PageWidth();
  // Pulling the pages to the left brings the page to the right into view: the next one, or right to left the previous.
  const int towardsRight = rightToLeft ? -1 : 1;
  // At width 400 and a fraction of 0.15, more than 60 units turns the page. A flick counts only if
  // the content also moved its way.
  if (moved < -swipeFraction * width || (recentVelocity_ < -flickSpeed && moved < 0)) target += towardsRight;
  else if (moved > swipeFraction * width || (recentVelocity_ > flickSpeed && moved > 0)) target -= towardsRight;
  // GoToPage clamps the target, so a swipe beyond either end glides back.
  GoToPage(target, true);
}

void PagedScrollView::Update() {
  if (!animating_) return;
  animTime_ += Time::UnscaledDeltaTime();
  const float t = snapDuration > 0 ? Clamp01(animTime_ / snapDuration) : 1;
  // Starts fast and slows towards the end: t = 0.5 already covers 0.875 of the way.
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  offset_ = Lerp(animFrom_, PageOffset(currentPage_), eased);
  // Cleared before SetLayout, so that the last step lands exactly on the page's offset.
  if (t >= 1) animating_ = false;
  SetLayout();
  if (!animating_) onPageSettled.Invoke(currentPage_);
}

}  // namespace engine
