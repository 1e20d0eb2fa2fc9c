// DrawingFilterByAlpha: a stroke paints only where its canvas's alpha is above a threshold.
#pragma once

#include "game/painting/drawing_filter.h"

namespace painting {

class DrawingFilterByAlpha : public DrawingFilter {
 public:
  /// Alpha (0..255) a pixel must exceed to be painted. Scene.
  int _alphaThreshold = 0;

  /// Whether the alpha of `_pixelData` at (x, y) is above the threshold.
  bool CanPaint(int x, int y) override;
};

}  // namespace painting
