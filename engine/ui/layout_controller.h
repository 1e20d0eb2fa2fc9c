// LayoutController: a component that sizes or places rectangles in the layout pass, which runs every
// frame after LateUpdate, parents before children (canvas scalers, layout groups, fitters, paged views).
#pragma once

#include "engine/core/component.h"

namespace engine {

class LayoutController : public Component {
 public:
  /// Sets the rectangles this controller owns from the current sizes.
  virtual void SetLayout() = 0;
};

}  // namespace engine
