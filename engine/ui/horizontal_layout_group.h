// HorizontalLayoutGroup: places the active children in a row, left to right.
#pragma once

#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void SetLayout() override { Arrange(0); }
};

}  // namespace engine
