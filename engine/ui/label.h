// Label: UTF-8 text drawn in its rectangle.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                           LowerCenter, LowerRight };

class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }
  std::string text;
  /// Layout units.
  float fontSize = 48;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  float lineSpacing = 1;
  bool wrap = true;
  /// Lay the text out right to left (set for right-to-left languages).
  bool rightToLeft = false;
  /// A font file name from the system's fonts; empty: chosen by script.
  std::string font;
};

}  // namespace engine
