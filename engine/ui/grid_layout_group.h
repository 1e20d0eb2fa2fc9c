// GridLayoutGroup: the active children in cells of `cellSize`, `spacing` apart, filled row by row
// (or column by column) from a start corner; the block of cells is aligned inside the padding.
#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  /// Layout units.
  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  /// Columns and rows for `count` children in the current rectangle.
  std::pair<int, int> GridSize(int count) const;
  void SetLayout() override;
};

}  // namespace engine
