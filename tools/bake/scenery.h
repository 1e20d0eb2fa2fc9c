// Scenery: the soft backgrounds of the jigsaw pictures — a pastel sky gradient with gentle hills and
// a few clouds, low in contrast so the subject in front stands out. Drawn with cairo, deterministic.
#pragma once

#include <string>
#include <string_view>

#include "tools/bake/image.h"

namespace bake {

class Scenery {
 public:
  /// The named scenery ("sky", "mint", "peach", "lavender"); an unknown name falls back to "sky".
  static Image Draw(std::string_view name, int size);
  /// The scenery used when a level names none: the four take turns by level number.
  static std::string ForLevel(int number);
};

}  // namespace bake
