// HorizontalOrVerticalLayoutGroup: children in a row (axis 0, left to right) or a column (axis 1,
// top to bottom), `spacing` apart. Controlling a size sets the children's size on that axis (shared
// evenly along the row when force-expanded, the full inner extent across it); otherwise children
// keep their size, and force-expand gives each an equal slot to sit in.
#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

 protected:
  void Arrange(int axis);
};

}  // namespace engine
