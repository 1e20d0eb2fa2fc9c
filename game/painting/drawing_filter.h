// DrawingFilter: decides for each pixel whether the current stroke may paint it. The base lets every
// pixel through; DrawingFilterTexture keeps a stroke inside its zone, DrawingFilterByAlpha inside the
// opaque part of a canvas.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/painting/pixel_data.h"

namespace painting {

class DrawingFilter : public engine::Component {
 public:
  /// The canvas the alpha filter reads. Scene.
  engine::Ref<PixelData> _pixelData;

  /// Told the first pixel of a stroke.
  virtual void PaintingStarted(int /*x*/, int /*y*/) {}
  /// Whether the stroke may paint (x, y) (a position inside the painted canvas).
  virtual bool CanPaint(int /*x*/, int /*y*/) { return true; }
  /// CanPaint for the pixels x0 <= x < x1 of row y, as 1 or 0 in out[0 .. x1 - x0).
  virtual void CanPaintRow(int y, int x0, int x1, std::uint8_t* out) {
    for (int x = x0; x < x1; ++x) out[x - x0] = CanPaint(x, y) ? 1 : 0;
  }
};

}  // namespace painting
