// PagedScrollView: a horizontal view of pages that snaps to one page. The pages are the active
// children of `content`, laid side by side, each as large as the view. A swipe past `swipeFraction`
// of a page (or a quick flick) turns one page; NextPage, PreviousPage and GoToPage turn by call.
// onPageChanged tells when the current page becomes another; onPageSettled when a movement has come
// to rest on a page. Put a RectMask on the view to clip the neighbouring pages. Right to left, the
// first page is the rightmost: the next page lies to the left and a swipe to the right turns to it.
#pragma once

#include <algorithm>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class PagedScrollView : public LayoutController, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  /// The object whose active children are the pages.
  Ref<SceneObject> content;
  /// Seconds a snap takes.
  float snapDuration = 0.3f;
  /// Share of a page width a swipe must cover to turn the page.
  float swipeFraction = 0.15f;
  /// Pixels per second above which a shorter swipe still turns the page.
  float flickSpeed = 1000;
  /// Pages run from the right (right-to-left languages); may change at any time, the page stays.
  bool rightToLeft = false;

  /// The current page changed (by a swipe, a call or a jump): its index.
  Event<int> onPageChanged;
  /// A movement came to rest on this page.
  Event<int> onPageSettled;

  int CurrentPage() const { return currentPage_; }
  int PageCount() const;
  bool IsMoving() const { return animating_ || dragging_; }

  void NextPage() { GoToPage(currentPage_ + 1); }
  void PreviousPage() { GoToPage(currentPage_ - 1); }
  /// Moves to `page` (clamped to the pages there are), snapping smoothly or at once.
  void GoToPage(int page, bool animate = true);
  /// Jumps to `page` at once (the screen sets its page this way).
  void SetCurrentPage(int page) { GoToPage(page, false); }
  /// Lays the pages out again now (after pages were shown or hidden).
  void UpdateLayout() { SetLayout(); }

  void SetLayout() override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void Update() override;

 private:
  float PageWidth() const;
  /// Where `page` sits among the pages from the left: its index, or counted from the end right to left.
  int Slot(int page) const { return rightToLeft ? std::max(0, PageCount() - 1) - page : page; }
  float PageOffset(int page) const { return -float(Slot(page)) * PageWidth(); }
  float ToLocalDx(const PointerEventData& data) const;

  int currentPage_ = 0;
  float offset_ = 0;  // content position, layout units (0: page 0 in view)
  bool dragging_ = false, animating_ = false;
  float animFrom_ = 0, animTime_ = 0;
  float dragDistance_ = 0, dragTime_ = 0, recentVelocity_ = 0;
};

}  // namespace engine
