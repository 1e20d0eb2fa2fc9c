// LayoutGroup: the common part of the layout groups — padding, the alignment of the children's block,
// the active children it places, and placing one child into a cell of the parent's rectangle.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/layout_controller.h"

namespace engine {

enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                       LowerCenter, LowerRight };

/// Layout units inside the group's rectangle.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public LayoutController {
 public:
  Padding padding;
  Alignment childAlignment = Alignment::UpperLeft;

 protected:
  /// The children that take part: active ones, in sibling order.
  std::vector<SceneObject*> LayoutChildren() const;
  /// The free area inside the padding, relative to the rectangle's bottom-left corner (y up).
  engine::Rect InnerArea() const;
  /// Share of free space before the block: x from the left, y from the bottom (0, 0.5 or 1).
  Vec2 AlignmentFraction() const;
  /// Places `child` so its rectangle fills `cell` (relative to this rectangle's bottom-left, y up),
  /// anchored to the top-left corner as layout groups anchor their children.
  void PlaceChild(SceneObject& child, engine::Rect cell) const;
};

}  // namespace engine
