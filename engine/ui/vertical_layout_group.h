// VerticalLayoutGroup: places the active children in a column, top to bottom.
#pragma once

#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void SetLayout() override { Arrange(1); }
};

}  // namespace engine
