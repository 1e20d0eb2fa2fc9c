/*
 * Cuts pixel areas into rectangles with three stateless helpers. LargestOpaque pulls rows through
 * the caller's reader and tracks opaque runs per column, Around splits what surrounds a rectangle
 * into strips, and Disjoint merges overlapping rectangles. None calls another, and all treat a
 * width or height of zero or less as empty.
 */
#include "engine/gfx/layer_areas.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/changed_areas.h"

namespace engine {

Rect LayerAreas::LargestOpaque(const RowReader& read, Vec2 size, Rect within) {
  // Rounds inward so that partly covered pixels stay out: x 0.5 with width 3 spans 0.5 to 3.5 and
  // leaves columns 1 and 2.
  const int x0 = std::max(0, int(std::ceil(within.x))), y0 = std::max(0, int(std::ceil(within.y)));
  const int x1 = std::min(int(size.x), int(std::floor(within.x + within.width)));
  const int y1 = std::min(int(size.y), int(std::floor(within.y + within.height)));
  if (x1 <= x0 || y1 <= y0) return {};
  // Read a band at a time: a whole screen's pixels never need to be in memory at once.
  constexpr int kBandRows = 32;
  std::vector<Color32> band;
  int bandStart = y0, bandRows = 0;
  // Row by row, how many opaque pixels stand on each column; the largest rectangle under that skyline,
  // found with a stack of rising heights.
  const int columns = x1 - x0;
  // The extra last height stays 0, so the step at x == columns closes every bar still open.
  std::vector<int> height(std::size_t(columns) + 1, 0), stack;
  stack.reserve(std::size_t(columns) + 1);
  long best = 0;
  Rect found{};
  for (int y = y0; y < y1; ++y) {
    if (y >= bandStart + bandRows) {
      bandStart = y;
      bandRows = std::min(kBandRows, y1 - y);
      // A failed or short read also drops any rectangle found in earlier bands.
      if (!read(x0, bandStart, columns, bandRows, band) || band.size() < std::size_t(columns) * std::size_t(bandRows))
        return {};
    }
    const Color32* row = &band[std::size_t(y - bandStart) * std::size_t(columns)];
    for (int x = 0; x < columns; ++x) height[std::size_t(x)] = row[x].a == 255 ? height[std::size_t(x)] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= columns; ++x) {
      // A bar ends where a height no greater follows. Heights 2, 3, 2 give 3, then 4, and the last
      // bar, reaching back to column 0, gives 2 x 3 = 6.
      while (!stack.empty() && height[std::size_t(stack.back())] >= height[std::size_t(x)]) {
        const int h = height[std::size_t(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        if (long(h) * (x - left) > best) {
          best = long(h) * (x - left);
          // Row y is the rectangle's top, so its lower edge lies h - 1 rows down.
          found = {float(x0 + left), float(y - h + 1), float(x - left), float(h)};
        }
      }
      stack.push_back(x);
    }
  }
  return found;
}

std::vector<Rect> LayerAreas::Around(Rect output, Rect hole) {
  // Clipping first keeps the strips inside the output.
  hole = ChangedAreas::Intersect(hole, output);
  if (hole.width <= 0 || hole.height <= 0) return {output};
  std::vector<Rect> parts;
  auto add = [&parts](Rect r) {
    if (r.width > 0 && r.height > 0) parts.push_back(r);
  };
  add({output.x, output.y, output.width, hole.y - output.y});  // below, the whole width
  add({output.x, hole.y + hole.height, output.width, output.y + output.height - (hole.y + hole.height)});  // above
  add({output.x, hole.y, hole.x - output.x, hole.height});  // left of it
  add({hole.x + hole.width, hole.y, output.x + output.width - (hole.x + hole.width), hole.height});  // right
  return parts;
}

std::vector<Rect> LayerAreas::Disjoint(std::vector<Rect> rects) {
  std::erase_if(rects, [](const Rect& r) { return r.width <= 0 || r.height <= 0; });
  // The search restarts after each join because the grown rectangle may now meet ones already
  // passed. Each join removes an entry, so it ends.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < rects.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < rects.size() && !joined; ++j) {
        const Rect both = ChangedAreas::Intersect(rects[i], rects[j]);
        if (both.width <= 0 || both.height <= 0) continue;
        rects[i] = ChangedAreas::Union(rects[i], rects[j]);
        rects.erase(rects.begin() + std::ptrdiff_t(j));
        joined = true;
      }
  }
  return rects;
}

}  // namespace engine
