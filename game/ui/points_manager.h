// PointsManager: the level screen's page dots and its two pairs of arrow buttons.
// Scene fields: selectedPoints (one dot per possible page, in page order), pageScroller,
// buttonRight, buttonLeft, buttonRight2, buttonLeft2 (the arrow buttons' objects). The arrows' taps are
// bound by LevelPageScroller, which owns the page turning. Right to left, the first page's dot is the
// rightmost and the left arrows lead on.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ui/selected_point.h"

namespace ui {

class LevelPageScroller;

class PointsManager : public engine::Component {
 public:
  std::vector<engine::Ref<SelectedPoint>> selectedPoints;
  engine::Ref<LevelPageScroller> pageScroller;
  engine::Ref<engine::SceneObject> buttonRight;
  engine::Ref<engine::SceneObject> buttonLeft;
  engine::Ref<engine::SceneObject> buttonRight2;
  engine::Ref<engine::SceneObject> buttonLeft2;
  /// Index of the last page.
  int pages = 0;
  /// Layout units between the dots' centres; the shown dots are centred on the row (0: left where built).
  float dotSpacing = 0;

  /// Whether the pages run from the right (set through SetRightToLeft).
  bool RightToLeft() const { return rightToLeft_; }
  /// Puts the dots in the reading order of the language and lets the arrows follow it.
  void SetRightToLeft(bool rightToLeft);

  /// Stores the last page index; dot i is shown when i <= pages, the shown ones centred.
  void SetPagesNum(int pages);
  /// Arrows and dots for the scroller's current page.
  void PageChanged();
  /// The arrows back hidden on page 0, the arrows on hidden on the last page (unless it is also page 0):
  /// back is left and on is right, or the other way round right to left. No arrow at all without levels.
  void ButtonsActive(int page);
  /// Whether the catalogue has no level to page to (set by the level screen when it is shown).
  void SetNoLevels(bool noLevels) { noLevels_ = noLevels; }

 protected:
  /// Binds a tap on each dot that has a Button to turning to its page.
  void Awake() override;
  void OnEnable() override { HideArrows(); }
  void OnDisable() override { HideArrows(); }

 private:
  void HideArrows();
  bool rightToLeft_ = false;
  bool noLevels_ = false;
};

}  // namespace ui
