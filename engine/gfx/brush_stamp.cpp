#include "engine/gfx/brush_stamp.h"

#include <algorithm>
#include <cmath>

namespace engine {

BrushStamp BrushStamp::FromMask(ConstPixelView mask, int size) {
  BrushStamp stamp;
  if (size <= 0 || mask.Empty()) return stamp;
  std::vector<Color32> resized(std::size_t(size) * std::size_t(size));
  PixelOps::ResizeNearest(mask, PixelView(resized.data(), size, size));
  stamp.size_ = size;
  stamp.alpha_.resize(resized.size());
  std::transform(resized.begin(), resized.end(), stamp.alpha_.begin(), [](Color32 c) { return c.a; });
  return stamp;
}

BrushStamp BrushStamp::Disc(int size, float softness) {
  BrushStamp stamp;
  if (size <= 0) return stamp;
  stamp.size_ = size;
  stamp.alpha_.resize(std::size_t(size) * std::size_t(size));
  const float radius = size / 2.0f, soft = std::clamp(softness, 0.0f, 1.0f) * radius;
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      const float d = std::hypot(i + 0.5f - radius, j + 0.5f - radius);
      float a = d >= radius ? 0.0f : soft <= 0 ? 1.0f : std::clamp((radius - d) / soft, 0.0f, 1.0f);
      stamp.alpha_[std::size_t(j) * size + i] = std::uint8_t(std::lround(a * 255));
    }
  return stamp;
}

PixelRect BrushStamp::Stamp(PixelView canvas, int cx, int cy, Color32 color, const StampOptions& options) const {
  if (size_ == 0 || canvas.Empty()) return {};
  const int left = cx - size_ / 2, bottom = cy - size_ / 2;
  PixelRect area = PixelRect::Intersect({left, bottom, size_, size_}, canvas.Bounds());
  if (options.clip) area = PixelRect::Intersect(area, *options.clip);
  if (area.Empty()) return {};
  std::vector<std::uint8_t> allowed(std::size_t(area.width));
  int minX = area.Right(), maxX = area.x - 1, minY = area.Top(), maxY = area.y - 1;
  const bool over = options.blend == BlendMode::Over;
  for (int y = area.y; y < area.Top(); ++y) {
    if (options.filter) options.filter->AllowRow(y, area.x, area.Right(), allowed.data());
    else std::fill(allowed.begin(), allowed.end(), std::uint8_t(1));
    const std::uint8_t* alpha = &alpha_[std::size_t(y - bottom) * size_ + (area.x - left)];
    Color32* out = canvas.Row(y) + area.x;
    int rowMin = area.width, rowMax = -1;
    for (int i = 0; i < area.width; ++i) {
      if (!allowed[std::size_t(i)]) continue;
      if (over) {
        const int a = (int(color.a) * alpha[i] + 127) / 255;
        if (a == 0) continue;
        out[i] = PixelOps::BlendOver(out[i], {color.r, color.g, color.b, std::uint8_t(a)});
      } else {
        out[i] = PixelOps::BlendPaint(out[i], color, alpha[i]);
      }
      rowMin = std::min(rowMin, i);
      rowMax = i;
    }
    if (rowMax < 0) continue;
    minX = std::min(minX, area.x + rowMin);
    maxX = std::max(maxX, area.x + rowMax);
    minY = std::min(minY, y);
    maxY = y;
  }
  if (maxY < minY) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace engine
