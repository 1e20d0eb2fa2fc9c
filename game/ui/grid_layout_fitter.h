// GridLayoutFitter: square cells for the level screen's tile grids — `gridItemsCount` cells stacked in
// the height of `gridRect`, less margins that depend on how wide the screen is (chosen at start, and
// again when the screen changes shape: a resized window, F11).
// Scene fields: gridLayoutGroups, gridRect, gridItemsCount, itemSpacing, delayedCheck (and the margins
// if the defaults do not suit).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/grid_layout_group.h"

namespace ui {

class GridLayoutFitter : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GridLayoutGroup>> gridLayoutGroups;
  /// The area whose height is divided.
  engine::Ref<engine::SceneObject> gridRect;
  int gridItemsCount = 2;
  /// Margins in % of the height: wide (>= 1.75 : 1), medium (>= 1.55 : 1) and near-square screens.
  int _topOffsetPercentLargeWidthDevice = 5;
  int _bottomOffsetPercentLargeWidthDevice = 10;
  int _topOffsetPercentMediumWidthDevice = 8;
  int _bottomOffsetPercentMediumWidthDevice = 16;
  int _topOffsetPercentSquareDevice = 12;
  int _bottomOffsetPercentSquareDevice = 24;
  /// Gap between stacked cells, layout units.
  float itemSpacing = 5;
  /// Keep re-fitting every 0.2 s while active.
  bool delayedCheck = false;
  int _currentTopOffsetPercent = 0;
  int _currentBottomOffsetPercent = 0;
  engine::RoutineHandle routine;
  /// The current cell edge, layout units.
  float _itemSize = 0;

  /// The cell edge for the margins chosen at start.
  float CellSize() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Picks the margins for the screen's shape now.
  void ChooseMargins();
  void Apply(float size);
  engine::Routine Refit();
  engine::Routine RefitWhenLaidOut();
  bool started_ = false;
};

}  // namespace ui
