// LevelPageScroller: what the level screen adds to the engine's paged scroll view — the page events on
// the bus, the page dots, the page-turn sound on the arrows, and the jump to the game's saved page each
// time it becomes active. In a right-to-left language the pages, dots and arrows run from the right.
// Scene fields: scrollView (the PagedScrollView, default: the one on this object), pointsManager (its
// arrows are bound here to NextPage / PreviousPage), pageContent (hidden while the saved page is found;
// default: the scroll view's content), soundsManager (default: the service lookup).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/paged_scroll_view.h"
#include "game/audio/sounds_manager.h"

namespace ui {

class PointsManager;

class LevelPageScroller : public engine::Component {
 public:
  engine::Ref<engine::PagedScrollView> scrollView;
  engine::Ref<PointsManager> pointsManager;
  engine::Ref<engine::SceneObject> pageContent;
  engine::Ref<audio::SoundsManager> soundsManager;

  /// The page in view (0 without a scroll view).
  int CurrentPage() const;
  /// Jumps to `page` at once.
  void SetCurrentPage(int page);
  /// Lays the pages out again (after pages were shown or hidden).
  void UpdateLayout();
  /// One page on / back, with the "PageSwipe" sound.
  void NextPage();
  void PreviousPage();
  /// Turns to `page` (a tap on its dot), with the "PageSwipe" sound unless it is already open.
  void TurnToPage(int page) {
    if (!scrollView || page == CurrentPage()) return;
    PlaySwipe();
    scrollView->GoToPage(page);
  }
  /// Lays pages, dots and arrows out from the right (true) or the left, keeping the current page.
  void SetRightToLeft(bool rightToLeft);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine OpenSavedPage();
  void PageOpened(int page);
  void PlaySwipe();
  /// The right arrows show the page to the right: the next one, or right to left the previous.
  void TurnRight();
  void TurnLeft();
  void FollowLanguage();
  bool followingLanguage_ = false;
};

}  // namespace ui
