/*
 * Computes one square cell edge from the area's height and writes it to the listed grids.
 * ChooseMargins must run before CellSize, which reads the chosen percentages; Apply then stores
 * the edge so that Refit can tell whether it changed. Fitting happens on start, after a screen
 * change, on re-enabling and, if delayedCheck is set, on a timer.
 */
#include "game/ui/grid_layout_fitter.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_system.h"
#include "game/ui/screen_aspect.h"

namespace ui {

void GridLayoutFitter::Start() {
  if (gridLayoutGroups.empty()) return;
  ChooseMargins();
  Apply(CellSize());
  // From here on OnEnable may refit; before the first fit it leaves the cells alone.
  started_ = true;
  engine::UiSystem::OnScreenChanged(*this, [this] { StartRoutine(RefitWhenLaidOut()); });
}

engine::Routine GridLayoutFitter::RefitWhenLaidOut() {
  // The screen's new shape picks the margins; the area has its new size after this frame's layout.
  co_await engine::EndOfFrame();
  if (gridLayoutGroups.empty()) co_return;
  ChooseMargins();
  Apply(CellSize());
}

void GridLayoutFitter::ChooseMargins() {
  const float aspect = ScreenAspect();
  // An aspect of 1.5 counts as square, 1.6 as medium and 1.78 as large.
  if (double(aspect) < 1.55) {
    _currentTopOffsetPercent = _topOffsetPercentSquareDevice;
    _currentBottomOffsetPercent = _bottomOffsetPercentSquareDevice;
  } else if (double(aspect) < 1.75) {
    _currentTopOffsetPercent = _topOffsetPercentMediumWidthDevice;
    _currentBottomOffsetPercent = _bottomOffsetPercentMediumWidthDevice;
  } else {
    _currentTopOffsetPercent = _topOffsetPercentLargeWidthDevice;
    _currentBottomOffsetPercent = _bottomOffsetPercentLargeWidthDevice;
  }
}

float GridLayoutFitter::CellSize() const {
  const float h = gridRect ? gridRect->Rect().Size().y : 0;
  const int n = std::max(1, gridItemsCount);
  // With h = 1000, margins of 5 and 10 %, two cells and spacing 5: (1000 - 50 - 100 - 5) / 2 =
  // 422.5.
  return (h - h * float(_currentTopOffsetPercent) / 100 - h * float(_currentBottomOffsetPercent) / 100 -
          itemSpacing * float(n - 1)) /
         float(n);
}

void GridLayoutFitter::Apply(float size) {
  _itemSize = size;
  for (auto& grid : gridLayoutGroups)
    if (grid) grid->cellSize = {size, size};
}

void GridLayoutFitter::OnEnable() {
  // Shown again after the screen changed shape while it was hidden: fitted to the screen of now.
  if (started_ && !gridLayoutGroups.empty()) {
    ChooseMargins();
    Apply(CellSize());
  }
  if (!delayedCheck) return;
  // Ending the earlier loop first keeps a single Refit running.
  StopRoutine(routine);
  routine = StartRoutine(Refit());
}

void GridLayoutFitter::OnDisable() { StopRoutine(routine); }

engine::Routine GridLayoutFitter::Refit() {
  while (true) {
    co_await engine::Wait(0.2f);
    if (!Owner().ActiveInHierarchy() || gridLayoutGroups.empty()) co_return;
    // Uses the margins as last chosen; this loop does not pick them again.
    const float size = CellSize();
    if (size != _itemSize) Apply(size);
  }
}

}  // namespace ui
