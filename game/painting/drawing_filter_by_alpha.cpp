/*
 * Tests the canvas's current alpha: with threshold 0, alpha 1 passes and alpha 0 does not. A
 * missing canvas or an outside position is refused.
 */
#include "game/painting/drawing_filter_by_alpha.h"

namespace painting {

bool DrawingFilterByAlpha::CanPaint(int x, int y) {
  const PixelData* canvas = _pixelData.Get();
  if (!canvas || x < 0 || y < 0 || x >= canvas->TexureWidth() || y >= canvas->TextureHeight()) return false;
  return canvas->GetPixel(x, y).a > _alphaThreshold;
}

}  // namespace painting
