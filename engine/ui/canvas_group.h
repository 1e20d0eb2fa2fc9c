// CanvasGroup: fades a whole subtree and controls whether it takes pointer input.
#pragma once

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  /// Multiplies the alpha of everything below.
  float alpha = 1;
  /// False: buttons below do not react.
  bool interactable = true;
  /// False: the pointer passes through everything below.
  bool blocksRaycasts = true;
  /// True: groups above do not affect this subtree.
  bool ignoreParentGroups = false;
};

}  // namespace engine
