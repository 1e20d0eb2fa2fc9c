// PixelRect: a rectangle of whole pixels, x and y counted in the pixel array's own row order (for a
// Texture: y up from the bottom row). Width or height 0 is empty. Used for dirty areas and clipping.
#pragma once

#include <algorithm>

namespace engine {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  /// One past the last column / row.
  int Right() const { return x + width; }
  int Top() const { return y + height; }
  bool Contains(int px, int py) const { return px >= x && py >= y && px < Right() && py < Top(); }
  bool operator==(const PixelRect&) const = default;

  /// The smallest rectangle holding both (an empty one adds nothing).
  static PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b.Empty() ? PixelRect{} : b;
    if (b.Empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.Right(), b.Right()) - x0, std::max(a.Top(), b.Top()) - y0};
  }
  /// The overlap, or an empty rectangle.
  static PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Top(), b.Top());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace engine
