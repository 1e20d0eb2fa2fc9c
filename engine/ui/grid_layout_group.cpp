/*
 * Works out how many columns and rows the children need, then places each one by its index.
 * SetLayout aligns the whole block in the inner area and mirrors columns or rows to suit the start
 * corner.
 */
#include "engine/ui/grid_layout_group.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {

std::pair<int, int> GridLayoutGroup::GridSize(int count) const {
  if (count <= 0) return {0, 0};
  const engine::Rect inner = InnerArea();
  const int fixed = std::max(1, constraintCount);
  int columns, rows;
  if (constraint == Constraint::FixedColumnCount) {
    columns = fixed;
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    rows = (count + columns - 1) / columns;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = fixed;
    columns = (count + rows - 1) / rows;
  } else if (startAxis == Axis::Horizontal) {
    // The last cell needs no spacing after it, so one is added to the width: 320 with cells of 100
    // and spacing 10 gives 330 / 110 = 3 columns. The small extra keeps rounding from losing a
    // column that fits exactly.
    columns = std::max(1, int(std::floor((inner.width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    columns = std::min(columns, count);
    rows = (count + columns - 1) / columns;
  } else {
    rows = std::max(1, int(std::floor((inner.height + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    rows = std::min(rows, count);
    columns = (count + rows - 1) / rows;
  }
  return {columns, rows};
}

void GridLayoutGroup::SetLayout() {
  std::vector<SceneObject*> children = LayoutChildren();
  auto [columns, rows] = GridSize(int(children.size()));
  if (columns == 0) return;
  const engine::Rect inner = InnerArea();
  const Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vec2 align = AlignmentFraction();
  const float left = inner.x + (inner.width - block.x) * align.x;
  const float bottom = inner.y + (inner.height - block.y) * align.y;
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (std::size_t i = 0; i < children.size(); ++i) {
    int n = int(i);
    // With 3 columns filled row by row, index 4 lands in column 1, row 1, counted from the start
    // corner.
    int column = startAxis == Axis::Horizontal ? n % columns : n / rows;
    int row = startAxis == Axis::Horizontal ? n / columns : n % rows;
    if (fromRight) column = columns - 1 - column;
    if (!fromBottom) row = rows - 1 - row;  // row 0 is the bottom row from here on
    PlaceChild(*children[i], {left + column * (cellSize.x + spacing.x), bottom + row * (cellSize.y + spacing.y),
                              cellSize.x, cellSize.y});
  }
}

}  // namespace engine
