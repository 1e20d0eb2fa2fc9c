// PixelFilter: the hook a brush stamp asks which canvas pixels the current stroke may paint (a zone
// filter keeps a stroke inside one region). Coordinates are canvas pixels. The stamp asks a row at a
// time, so a filter that overrides AllowRow with a tight loop costs no call per pixel.
#pragma once

#include <cstdint>

namespace engine {

class PixelFilter {
 public:
  virtual ~PixelFilter() = default;
  /// Whether the pixel at (x, y) may be painted.
  virtual bool Allows(int x, int y) const = 0;
  /// Writes 1 (may paint) or 0 into out[0 .. x1 - x0) for the pixels x0 <= x < x1 of row y.
  virtual void AllowRow(int y, int x0, int x1, std::uint8_t* out) const {
    for (int x = x0; x < x1; ++x) out[x - x0] = Allows(x, y) ? 1 : 0;
  }
};

}  // namespace engine
