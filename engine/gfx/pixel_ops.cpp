/*
 * Resizes, averages, copies, fills and blends pixels directly in the caller's views, keeping
 * nothing between calls. CopyRegion and BlendRegion first have PlanPixelCopy clip the request
 * against both views, so their row loops need no bounds checks. The rectangles returned are in
 * target coordinates and hold what was really written after clipping.
 */
#include "engine/gfx/pixel_ops.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Where a copy of `from` placed at (toX, toY) overlaps both views: the source rectangle and the
// matching target corner.
struct CopyPlan {
  // Empty when nothing overlaps; callers must test this before using the corner.
  PixelRect source;
  int toX = 0, toY = 0;
};

// Clips to the source, then to the target, moving the other side along each time. With both views
// 4 wide, a 5 wide `from` at x -2 placed at 0 becomes source columns 0 to 2 at target 2, then
// columns 0 and 1 at 2 and 3.
CopyPlan PlanPixelCopy(PixelRect srcBounds, PixelRect from, PixelRect dstBounds, int toX, int toY) {
  PixelRect source = PixelRect::Intersect(from, srcBounds);
  if (source.Empty()) return {};
  toX += source.x - from.x;
  toY += source.y - from.y;
  const PixelRect target = PixelRect::Intersect({toX, toY, source.width, source.height}, dstBounds);
  if (target.Empty()) return {};
  source = {source.x + target.x - toX, source.y + target.y - toY, target.width, target.height};
  return {source, target.x, target.y};
}

}  // namespace

void PixelOps::ResizeNearest(ConstPixelView src, PixelView dst) {
  if (src.Empty() || dst.Empty()) return;
  // The column lookup is the same for each row, so it is worked out once. Going from 4 to 2
  // pixels, the centres fall on source columns 1 and 3.
  std::vector<int> columns(std::size_t(dst.width));
  for (int x = 0; x < dst.width; ++x)
    columns[std::size_t(x)] = std::min(src.width - 1, int((x + 0.5) * src.width / dst.width));
  for (int y = 0; y < dst.height; ++y) {
    const Color32* in = src.Row(std::min(src.height - 1, int((y + 0.5) * src.height / dst.height)));
    Color32* out = dst.Row(y);
    for (int x = 0; x < dst.width; ++x) out[x] = in[columns[std::size_t(x)]];
  }
}

void PixelOps::Downsample(ConstPixelView src, PixelView dst, int factor) {
  if (src.Empty() || dst.Empty()) return;
  // Returning here also keeps a factor of 0 from reaching the divisions below.
  if (factor <= 1) {
    CopyRegion(src, src.Bounds(), dst, 0, 0);
    return;
  }
  // Incomplete blocks at the far edges are dropped: 7 pixels at factor 2 give 3.
  const int w = std::min(dst.width, src.width / factor), h = std::min(dst.height, src.height / factor);
  const std::uint64_t n = std::uint64_t(factor) * std::uint64_t(factor);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint64_t r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < factor; ++dy) {
        const Color32* row = src.Row(y * factor + dy) + x * factor;
        for (int dx = 0; dx < factor; ++dx) {
          const Color32 c = row[dx];
          r += std::uint64_t(c.r) * c.a;
          g += std::uint64_t(c.g) * c.a;
          b += std::uint64_t(c.b) * c.a;
          a += c.a;
        }
      }
      // Colour divides by the summed alpha, alpha by the pixel count. One opaque pixel of red 200
      // among three clear ones gives red 200 and alpha 257 / 4 = 64.
      Color32 c{};
      if (a > 0)
        c = {std::uint8_t((r + a / 2) / a), std::uint8_t((g + a / 2) / a), std::uint8_t((b + a / 2) / a),
             std::uint8_t((a + n / 2) / n)};
      // Faint coverage can round to alpha 0 (a sum of 1 over 4 pixels); its colour is cleared too.
      if (c.a == 0) c = {};
      dst.At(x, y) = c;
    }
}

PixelRect PixelOps::CopyRegion(ConstPixelView src, PixelRect from, PixelView dst, int toX, int toY) {
  if (src.Empty() || dst.Empty()) return {};
  const CopyPlan plan = PlanPixelCopy(src.Bounds(), from, dst.Bounds(), toX, toY);
  if (plan.source.Empty()) return {};
  // memmove, unlike memcpy, allows the two ranges of a row to overlap.
  for (int y = 0; y < plan.source.height; ++y)
    std::memmove(dst.Row(plan.toY + y) + plan.toX, src.Row(plan.source.y + y) + plan.source.x,
                 sizeof(Color32) * std::size_t(plan.source.width));
  return {plan.toX, plan.toY, plan.source.width, plan.source.height};
}

PixelRect PixelOps::Fill(PixelView dst, PixelRect area, Color32 color) {
  const PixelRect r = PixelRect::Intersect(area, dst.Bounds());
  if (dst.Empty() || r.Empty()) return {};
  for (int y = r.y; y < r.Top(); ++y) std::fill_n(dst.Row(y) + r.x, r.width, color);
  return r;
}

PixelRect PixelOps::BlendRegion(ConstPixelView src, PixelView dst, int toX, int toY, BlendMode mode) {
  if (src.Empty() || dst.Empty()) return {};
  const CopyPlan plan = PlanPixelCopy(src.Bounds(), src.Bounds(), dst.Bounds(), toX, toY);
  if (plan.source.Empty()) return {};
  for (int y = 0; y < plan.source.height; ++y) {
    const Color32* in = src.Row(plan.source.y + y) + plan.source.x;
    Color32* out = dst.Row(plan.toY + y) + plan.toX;
    // The mode is chosen once per row, outside the pixel loop. Paint leaves each covered pixel
    // opaque, even where the source alpha is 0.
    if (mode == BlendMode::Paint)
      for (int x = 0; x < plan.source.width; ++x) out[x] = BlendPaint(out[x], in[x], in[x].a);
    else
      for (int x = 0; x < plan.source.width; ++x) out[x] = BlendOver(out[x], in[x]);
  }
  return {plan.toX, plan.toY, plan.source.width, plan.source.height};
}

Color32 PixelOps::BlendOver(Color32 dst, Color32 src) {
  if (src.a == 255) return src;
  // Returns the destination untouched, with no rounding.
  if (src.a == 0) return dst;
  // In units of 1/255²: the source covers sa·255, the destination what the source leaves of it.
  const std::uint32_t sa = src.a, under = std::uint32_t(dst.a) * (255 - sa);
  // At most 255 * 255, so the channel sums below fit 32 bits.
  const std::uint32_t total = sa * 255 + under;
  if (total == 0) return {};
  auto channel = [&](std::uint32_t s, std::uint32_t d) {
    // Half the divisor is added to round to nearest. Red 255 at alpha 128 over opaque black has
    // total 65025 and gives red 128.
    return std::uint8_t((s * sa * 255 + d * under + total / 2) / total);
  };
  return {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), std::uint8_t((total + 127) / 255)};
}

}  // namespace engine
