#include "engine/gfx/brush_stamp.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// The runs of a painted row, plain loops without a branch that the compiler vectorises: pixels the
// filter allows (allowed[i] is 1) take the value, the others (0) keep theirs. Pixels are read and
// written as whole words through memcpy, which compiles to plain loads and stores.
inline std::uint32_t StampLoad(const Color32* p) {
  std::uint32_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

inline void StampStore(Color32* p, std::uint32_t w) { std::memcpy(static_cast<void*>(p), &w, sizeof w); }

PLAYROOM_VECTOR_LOOP void StampSealRun(Color32* __restrict out, const std::uint8_t* __restrict allowed, int n) {
  for (int i = 0; i < n; ++i) StampStore(out + i, StampLoad(out + i) | std::uint32_t(allowed[i]) * 0xFF000000u);
}

PLAYROOM_VECTOR_LOOP void StampOpaqueRun(Color32* __restrict out, const std::uint8_t* __restrict allowed, int n, Color32 opaque) {
  const std::uint32_t value = opaque.Word();
  for (int i = 0; i < n; ++i) {
    const std::uint32_t take = 0u - allowed[i];
    StampStore(out + i, (StampLoad(out + i) & ~take) | (value & take));
  }
}

// The paint blend of pixel `w` towards `target` with strength a (0..255), all four channels at once:
// red and blue, then green and alpha, sit in the 16-bit halves of a 32-bit word, where no product passes
// 255 * 255. Each channel is BlendPaint's exactly.
inline std::uint32_t StampBlendWord(std::uint32_t w, std::uint32_t targetRB, std::uint32_t targetGA, std::uint32_t a) {
  constexpr std::uint32_t kHalves = 0x00FF00FFu, kOnes = 0x00010001u;
  const std::uint32_t rest = 255 - a;
  const std::uint32_t rb = (w & kHalves) * rest + targetRB * a, ga = ((w >> 8) & kHalves) * rest + targetGA * a;
  const std::uint32_t qrb = ((rb + kOnes + ((rb >> 8) & kHalves)) >> 8) & kHalves;
  const std::uint32_t qga = ((ga + kOnes + ((ga >> 8) & kHalves)) >> 8) & kHalves;
  return qrb | qga << 8;
}

// Blends a short run, alpha included (the caller seals the alpha afterwards); a pixel the filter refuses
// blends with strength 0, which leaves it exactly as it is, and so does a pixel that already holds the
// colour (a stroke going over its own paint), which is skipped.
inline void StampBlendPixels(Color32* __restrict out, const std::uint8_t* __restrict allowed,
                             const std::uint8_t* __restrict alpha, int n, Color32 color) {
  const std::uint32_t target = color.Word() | 0xFF000000u;
  const std::uint32_t targetRB = target & 0x00FF00FFu, targetGA = (target >> 8) & 0x00FF00FFu;
  for (int i = 0; i < n; ++i) {
    const std::uint32_t w = StampLoad(out + i);
    if ((w | 0xFF000000u) == target) continue;
    const std::uint32_t a = alpha[i] & (0u - allowed[i]);
    StampStore(out + i, StampBlendWord(w, targetRB, targetGA, a));
  }
}

// The same for a long run, without a branch so that it vectorises; worth its call only for long runs.
PLAYROOM_VECTOR_LOOP void StampBlendRun(Color32* __restrict out, const std::uint8_t* __restrict allowed,
                                        const std::uint8_t* __restrict alpha, int n, Color32 color) {
  const std::uint32_t target = color.Word() | 0xFF000000u;
  const std::uint32_t targetRB = target & 0x00FF00FFu, targetGA = (target >> 8) & 0x00FF00FFu;
  for (int i = 0; i < n; ++i) {
    const std::uint32_t a = alpha[i] & (0u - allowed[i]);
    StampStore(out + i, StampBlendWord(StampLoad(out + i), targetRB, targetGA, a));
  }
}

// A run of canvas columns [begin, end).
struct StampColumns {
  int begin = 0, end = 0;
};

// Calls fn(a, b) for the pieces of [begin, end) that lie outside every one of `spans` (sorted, apart).
template <class Fn>
void ForEachColumnsOutside(int begin, int end, std::span<const StampColumns> spans, Fn&& fn) {
  for (const StampColumns& s : spans) {
    if (s.end <= begin) continue;
    if (s.begin >= end) break;
    if (begin < s.begin) fn(begin, s.begin);
    begin = std::max(begin, s.end);
  }
  if (begin < end) fn(begin, end);
}

// Sorts the n runs and joins those that overlap or touch; returns how many are left at the front. A
// stroke's runs come nearly in order, forwards or backwards (its stamps lie along a line), so after
// turning a backward list round an insertion sort is all but a single pass.
std::size_t MergeStampColumns(StampColumns* spans, std::size_t n) {
  if (n > 1 && spans[0].begin > spans[n - 1].begin) std::reverse(spans, spans + n);
  for (std::size_t i = 1; i < n; ++i)
    for (std::size_t k = i; k > 0 && spans[k].begin < spans[k - 1].begin; --k) std::swap(spans[k], spans[k - 1]);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (kept > 0 && spans[i].begin <= spans[kept - 1].end)
      spans[kept - 1].end = std::max(spans[kept - 1].end, spans[i].end);
    else
      spans[kept++] = spans[i];
  }
  return kept;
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


PixelRect BrushStamp::Stamp(PixelView canvas, int cx, int cy, Color32 color, const StampOptions& options) const {
  if (options.blend == BlendMode::Over) return StampOver(canvas, cx, cy, color, options);
  const StampCentre centre{cx, cy};
  return StampPath(canvas, std::span<const StampCentre>(&centre, 1), color, options);
}

// Paint mode, row by row over all the stamps at once. A paint write sets a pixel's alpha to 255 and
// moves its rgb by rgb alone, so the alpha can be set once over everything the stamps cover. A pixel that
// any stamp's opaque core covers ends as the solid colour, because once a pixel holds it every later
// write leaves it as it is; so each row's cores are merged and filled once, and the stamps' soft rims
// are blended in stamp order only outside them.
PixelRect BrushStamp::StampPath(PixelView canvas, std::span<const StampCentre> centres, Color32 color,
                                const StampOptions& options) const {
  using brush_stamp_parts::StampColumns;
  if (size_ == 0 || canvas.Empty() || centres.empty()) return {};
  if (options.blend == BlendMode::Over) {
    PixelRect wrote;
    for (const StampCentre& c : centres) wrote = PixelRect::Union(wrote, StampOver(canvas, c.x, c.y, color, options));
    return wrote;
  }
  const int half = size_ / 2;
  PixelRect reach = canvas.Bounds();
  if (options.clip) reach = PixelRect::Intersect(reach, *options.clip);
  PixelRect area;
  for (const StampCentre& c : centres)
    area = PixelRect::Union(area, PixelRect::Intersect({c.x - half, c.y - half, size_, size_}, reach));
  if (area.Empty()) return {};

  // Each stamp's rows and clipped columns, then per row the stamps on it (where the stamp starts and
  // which of its rows this is), the columns they cover and their opaque cores, merged.
  struct Placed {
    int left, bottom, c0, c1;
  };
  struct OnRow {
    int left, j;
  };
  std::vector<Placed> placed;
  placed.reserve(centres.size());
  for (const StampCentre& c : centres) {
    const int left = c.x - half, c0 = std::max(left, area.x), c1 = std::min(left + size_, area.Right());
    if (c0 < c1) placed.push_back({left, c.y - half, c0, c1});
  }
  std::vector<OnRow> onRow(placed.size());
  std::vector<StampColumns> cores(placed.size()), covered(placed.size());
  std::vector<std::uint8_t> allowedRow(std::size_t(area.width));
  auto allowed = [&](int x) { return allowedRow.data() + (x - area.x); };  // the filter's answer at canvas column x
  const Color32 solid{color.r, color.g, color.b, 255};
  int minX = area.Right(), maxX = area.x - 1, minY = area.Top(), maxY = area.y - 1;
  for (int y = area.y; y < area.Top(); ++y) {
    std::size_t stamps = 0, coreCount = 0;
    for (const Placed& p : placed) {
      const int j = y - p.bottom;
      if (j < 0 || j >= size_) continue;
      onRow[stamps] = {p.left, j};
      covered[stamps++] = {p.c0, p.c1};
      const RowSpans& r = rows_[std::size_t(j)];
      const int b = std::max(p.left + r.opaqueBegin, p.c0), e = std::min(p.left + r.opaqueEnd, p.c1);
      if (b < e) cores[coreCount++] = {b, e};
    }
    if (stamps == 0) continue;
    const std::span<const OnRow> rowStamps(onRow.data(), stamps);
    const std::span<const StampColumns> rowCores(cores.data(), brush_stamp_parts::MergeStampColumns(cores.data(), coreCount));
    const std::span<const StampColumns> rowCovered(covered.data(), brush_stamp_parts::MergeStampColumns(covered.data(), stamps));

    // What this row writes: the covered columns the filter allows.
    const int from = rowCovered.front().begin, to = rowCovered.back().end;
    if (options.filter)
      options.filter->AllowRow(y, from, to, allowed(from));
    else
      std::fill(allowed(from), allowed(to), std::uint8_t(1));
    int first = to, last = from - 1;
    for (const StampColumns& s : rowCovered) {
      int a = s.begin, b = s.end - 1;
      while (a <= b && !*allowed(a)) ++a;
      while (b >= a && !*allowed(b)) --b;
      if (a > b) continue;
      first = std::min(first, a);
      last = std::max(last, b);
    }
    if (first > last) continue;
    Color32* row = canvas.Row(y);
    if (options.watcher) options.watcher->BeforeRow(row, first, last + 1);

    for (const OnRow& o : rowStamps) {
      const RowSpans& r = rows_[std::size_t(o.j)];
      const std::uint8_t* alpha = &alpha_[std::size_t(o.j) * size_];
      const int c0 = std::max(o.left, area.x), c1 = std::min(o.left + size_, area.Right());
      // Stamp columns [a, b) of this row, clipped, outside the cores.
      auto blend = [&](int a, int b) {
        brush_stamp_parts::ForEachColumnsOutside(std::max(o.left + a, c0), std::min(o.left + b, c1), rowCores, [&](int p, int q) {
          if (q - p >= 16)
            brush_stamp_parts::StampBlendRun(row + p, allowed(p), alpha + (p - o.left), q - p, color);
          else
            brush_stamp_parts::StampBlendPixels(row + p, allowed(p), alpha + (p - o.left), q - p, color);
        });
      };
      blend(r.begin, r.opaqueBegin);
      blend(r.opaqueEnd, r.end);
    }
    // Clear stamp pixels still make the canvas opaque.
    for (const StampColumns& s : rowCovered) brush_stamp_parts::StampSealRun(row + s.begin, allowed(s.begin), s.end - s.begin);
    for (const StampColumns& s : rowCores) brush_stamp_parts::StampOpaqueRun(row + s.begin, allowed(s.begin), s.end - s.begin, solid);

    if (options.watcher) options.watcher->AfterRow(row, first, last + 1);
    minX = std::min(minX, first);
    maxX = std::max(maxX, last);
    minY = std::min(minY, y);
    maxY = y;
  }
  if (maxY < minY) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Over mode writes nothing where the stamp is clear: only each row's non-zero span is looked at.
PixelRect BrushStamp::StampOver(PixelView canvas, int cx, int cy, Color32 color, const StampOptions& options) const {
  if (size_ == 0 || canvas.Empty()) return {};
  const int left = cx - size_ / 2, bottom = cy - size_ / 2;
  PixelRect area = PixelRect::Intersect({left, bottom, size_, size_}, canvas.Bounds());
  if (options.clip) area = PixelRect::Intersect(area, *options.clip);
  if (area.Empty()) return {};
  std::vector<std::uint8_t> allowed(std::size_t(area.width), std::uint8_t(1));
  int minX = area.Right(), maxX = area.x - 1, minY = area.Top(), maxY = area.y - 1;
  const int from = area.x - left, to = from + area.width;
  for (int y = area.y; y < area.Top(); ++y) {
    const int j = y - bottom;
    const RowSpans& spans = rows_[std::size_t(j)];
    const int lo = std::max(from, spans.begin), hi = std::min(to, spans.end);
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
    const std::uint8_t* alpha = &alpha_[std::size_t(j) * size_ + lo];
    int rowMin = hi - lo, rowMax = -1;
    for (int i = first; i <= last; ++i) {
      if (!allow[i]) continue;
      const int a = (int(color.a) * alpha[i] + 127) / 255;
      if (a == 0) continue;
      out[i] = PixelOps::BlendOver(out[i], {color.r, color.g, color.b, std::uint8_t(a)});
      rowMin = std::min(rowMin, i);
      rowMax = i;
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
