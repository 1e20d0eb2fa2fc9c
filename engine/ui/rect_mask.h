// RectMask: clips the drawing and the pointer hits of everything below its object to its rectangle
// less its padding (the axis-aligned bounds on screen, as masks are not rotated in this game).
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/layout_group.h"

namespace engine {

class RectMask : public Component {
 public:
  /// Layout units taken off the rectangle's sides before clipping (a progress bar reveals its fill so).
  Padding padding;

  /// The clipping area on screen, in pixels (bottom-left origin).
  engine::Rect ScreenRect() const;
};

}  // namespace engine
