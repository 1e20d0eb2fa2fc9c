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
  stamp.MeasureRows();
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
  stamp.MeasureRows();
  return stamp;
}

namespace brush_stamp_parts {

// The runs of a painted row, each a plain loop the compiler can vectorise: allowed pixels take the
// value, the others keep theirs.
void StampSealRun(Color32* __restrict out, const std::uint8_t* __restrict allowed, int n) {
  for (int i = 0; i < n; ++i) out[i].a = allowed[i] ? std::uint8_t(255) : out[i].a;
}

void StampOpaqueRun(Color32* __restrict out, const std::uint8_t* __restrict allowed, int n, Color32 opaque) {
  for (int i = 0; i < n; ++i) out[i] = allowed[i] ? opaque : out[i];
}

void StampBlendRun(Color32* __restrict out, const std::uint8_t* __restrict allowed,
                   const std::uint8_t* __restrict alpha, int n, Color32 color) {
  for (int i = 0; i < n; ++i) {
    const Color32 painted = PixelOps::BlendPaint(out[i], color, alpha[i]);
    out[i] = allowed[i] ? painted : out[i];
  }
}

}  // namespace brush_stamp_parts

void BrushStamp::MeasureRows() {
  rows_.assign(std::size_t(size_), {});
  for (int j = 0; j < size_; ++j) {
    const std::uint8_t* a = &alpha_[std::size_t(j) * size_];
    RowSpans& r = rows_[std::size_t(j)];
    int begin = 0, end = size_;
    while (begin < size_ && a[begin] == 0) ++begin;
    while (end > begin && a[end - 1] == 0) --end;
    if (begin == end) continue;  // all clear: spans stay empty at 0
    r.begin = begin;
    r.end = end;
    r.opaqueBegin = r.opaqueEnd = end;
    for (int i = begin; i < end;) {
      if (a[i] != 255) {
        ++i;
        continue;
      }
      int k = i;
      while (k < end && a[k] == 255) ++k;
      if (k - i > r.opaqueEnd - r.opaqueBegin) r.opaqueBegin = i, r.opaqueEnd = k;
      i = k;
    }
  }
}

// Paint mode on stamp row j, stamp columns [from, to); out and allowed start at column `from`.
void BrushStamp::PaintRow(Color32* out, const std::uint8_t* allowed, int from, int to, int j, Color32 color) const {
  const RowSpans& r = rows_[std::size_t(j)];
  const std::uint8_t* alpha = &alpha_[std::size_t(j) * size_];
  const Color32 opaque{color.r, color.g, color.b, 255};
  auto run = [&](int a, int b, auto&& write) {
    a = std::max(a, from);
    b = std::min(b, to);
    if (a < b) write(a - from, b - a);
  };
  // Clear stamp pixels still make the canvas opaque; fully opaque ones become the colour.
  auto seal = [&](int at, int n) { brush_stamp_parts::StampSealRun(out + at, allowed + at, n); };
  auto blend = [&](int at, int n) { brush_stamp_parts::StampBlendRun(out + at, allowed + at, alpha + from + at, n, color); };
  run(0, r.begin, seal);
  run(r.begin, r.opaqueBegin, blend);
  run(r.opaqueBegin, r.opaqueEnd, [&](int at, int n) { brush_stamp_parts::StampOpaqueRun(out + at, allowed + at, n, opaque); });
  run(r.opaqueEnd, r.end, blend);
  run(r.end, size_, seal);
}

PixelRect BrushStamp::Stamp(PixelView canvas, int cx, int cy, Color32 color, const StampOptions& options) const {
  if (size_ == 0 || canvas.Empty()) return {};
  const int left = cx - size_ / 2, bottom = cy - size_ / 2;
  PixelRect area = PixelRect::Intersect({left, bottom, size_, size_}, canvas.Bounds());
  if (options.clip) area = PixelRect::Intersect(area, *options.clip);
  if (area.Empty()) return {};
  std::vector<std::uint8_t> allowed(std::size_t(area.width), std::uint8_t(1));
  int minX = area.Right(), maxX = area.x - 1, minY = area.Top(), maxY = area.y - 1;
  const bool over = options.blend == BlendMode::Over;
  const int from = area.x - left, to = from + area.width;
  for (int y = area.y; y < area.Top(); ++y) {
    const int j = y - bottom;
    const RowSpans& spans = rows_[std::size_t(j)];
    // Over writes nothing where the stamp is clear: only its non-zero span is looked at.
    const int lo = over ? std::max(from, spans.begin) : from, hi = over ? std::min(to, spans.end) : to;
    if (lo >= hi) continue;
    std::uint8_t* allow = allowed.data() + (lo - from);
    if (options.filter) options.filter->AllowRow(y, left + lo, left + hi, allow);
    int first = 0, last = hi - lo - 1;
    while (first <= last && !allow[first]) ++first;
    while (last >= first && !allow[last]) --last;
    if (first > last) continue;
    Color32* row = canvas.Row(y);
    if (options.watcher) options.watcher->BeforeRow(row, left + lo + first, left + lo + last + 1);
    Color32* out = row + left + lo;
    int rowMin = first, rowMax = last;
    if (over) {
      const std::uint8_t* alpha = &alpha_[std::size_t(j) * size_ + lo];
      rowMin = hi - lo, rowMax = -1;
      for (int i = first; i <= last; ++i) {
        if (!allow[i]) continue;
        const int a = (int(color.a) * alpha[i] + 127) / 255;
        if (a == 0) continue;
        out[i] = PixelOps::BlendOver(out[i], {color.r, color.g, color.b, std::uint8_t(a)});
        rowMin = std::min(rowMin, i);
        rowMax = i;
      }
    } else {
      PaintRow(out, allow, lo, hi, j, color);
    }
    if (options.watcher) options.watcher->AfterRow(row, left + lo + first, left + lo + last + 1);
    if (rowMax < 0) continue;
    minX = std::min(minX, left + lo + rowMin);
    maxX = std::max(maxX, left + lo + rowMax);
    minY = std::min(minY, y);
    maxY = y;
  }
  if (maxY < minY) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace engine
