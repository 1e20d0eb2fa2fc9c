/*
 * Takes a sprite's pixels out of its texture for an effect to edit and wraps the result for
 * drawing. ToRegion snaps a rectangle to whole pixels, Cut copies that region into a new texture,
 * and Whole describes the finished one. The pad given to Cut belongs in Whole too, as it tells how
 * far the output reaches past the source.
 */
#include "engine/gfx/effect_pixels.h"

#include <algorithm>
#include <cmath>

namespace engine::effect_pixels {

Region ToRegion(const Texture& texture, Rect rect) {
  // The 0.001 absorbs rounding error: an x of 9.9996 gives 10, not 9, and a right edge of 20.0004
  // gives 20, not 21.
  int x0 = std::clamp(int(std::floor(rect.x + 0.001f)), 0, texture.Width());
  int y0 = std::clamp(int(std::floor(rect.y + 0.001f)), 0, texture.Height());
  int x1 = std::clamp(int(std::ceil(rect.x + rect.width - 0.001f)), 0, texture.Width());
  int y1 = std::clamp(int(std::ceil(rect.y + rect.height - 0.001f)), 0, texture.Height());
  return {x0, y0, x1 - x0, y1 - y0};
}

std::shared_ptr<Texture> Cut(const Texture& source, Region region, int pad) {
  auto out = std::make_shared<Texture>(region.width + 2 * pad, region.height + 2 * pad);
  out->filter = source.filter;
  auto src = source.Pixels();
  auto dst = out->Pixels();
  for (int y = 0; y < region.height; ++y) {
    const Color32* from = &src[std::size_t(region.y + y) * source.Width() + region.x];
    std::copy(from, from + region.width, &dst[std::size_t(y + pad) * out->Width() + pad]);
  }
  out->MarkRowsDirty(0, out->Height() - 1);
  out->Apply();
  return out;
}

std::vector<float> EdgeDistance(const Texture& texture, bool inside) {
  constexpr std::uint8_t kInside = 128;
  constexpr float kFar = 1e9f, kDiag = 1.41421356f;
  const int w = texture.Width(), h = texture.Height();
  // Pixels keep kFar when the texture has nothing on the other side of the edge.
  std::vector<float> d(std::size_t(w) * h, kFar);
  auto px = texture.Pixels();
  for (std::size_t i = 0; i < d.size(); ++i)
    if ((px[i].a >= kInside) != inside) d[i] = 0;
  auto at = [&](int x, int y) -> float& { return d[std::size_t(y) * w + x]; };
  // This sweep carries distances from the left and the row before, the next one from the opposite
  // sides. A single row 0, far, far, far, 0 becomes 0, 1, 2, 3, 0, then 0, 1, 2, 1, 0.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = at(x, y);
      if (x > 0) v = std::min(v, at(x - 1, y) + 1);
      if (y > 0) {
        v = std::min(v, at(x, y - 1) + 1);
        if (x > 0) v = std::min(v, at(x - 1, y - 1) + kDiag);
        if (x < w - 1) v = std::min(v, at(x + 1, y - 1) + kDiag);
      }
      at(x, y) = v;
    }
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x) {
      float v = at(x, y);
      if (x < w - 1) v = std::min(v, at(x + 1, y) + 1);
      if (y < h - 1) {
        v = std::min(v, at(x, y + 1) + 1);
        if (x < w - 1) v = std::min(v, at(x + 1, y + 1) + kDiag);
        if (x > 0) v = std::min(v, at(x - 1, y + 1) + kDiag);
      }
      at(x, y) = v;
    }
  return d;
}

EffectOutput Whole(std::shared_ptr<Texture> texture, int pad) {
  EffectOutput out;
  // The size is read before the move below empties the pointer.
  out.sourceRect = {0, 0, float(texture->Width()), float(texture->Height())};
  out.padding = float(pad);
  out.texture = std::move(texture);
  return out;
}

}  // namespace engine::effect_pixels
