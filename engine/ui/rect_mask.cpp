/*
 * Insets the local rectangle by the padding, transforms its four corners and returns the bounds
 * around them.
 */
#include "engine/ui/rect_mask.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {

engine::Rect RectMask::ScreenRect() const {
  const engine::Rect local = Rect().LocalRect();
  const float x0 = local.x + padding.left, y0 = local.y + padding.bottom;
  // Padding wider than the rectangle gives zero width, not a negative one: from 0 to 100 with left
  // 80 and right 50, both edges end at 80.
  const float x1 = std::max(x0, local.x + local.width - padding.right);
  const float y1 = std::max(y0, local.y + local.height - padding.top);
  const Affine world = Rect().WorldMatrix();
  const std::array<Vec2, 4> corners{world.Apply({x0, y0}), world.Apply({x1, y0}), world.Apply({x1, y1}),
                                    world.Apply({x0, y1})};
  Vec2 lo = corners[0], hi = corners[0];
  for (Vec2 p : corners) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
