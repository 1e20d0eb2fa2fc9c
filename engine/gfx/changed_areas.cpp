#include "engine/gfx/changed_areas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::size_t kMostRects = 8;
// Two rectangles become one when the one round both has at most this much more area (pixels).
constexpr float kMergeSlack = 64 * 64;

float AreaOf(const Rect& r) { return r.width * r.height; }

}  // namespace

Rect ChangedAreas::Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect ChangedAreas::Union(Rect a, Rect b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

void ChangedAreas::Reset(Vec2 size) {
  size_ = size;
  rects_.clear();
}

void ChangedAreas::Add(Rect pixels) {
  // NaN or infinite corners: the whole output.
  if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y) || !std::isfinite(pixels.width) ||
      !std::isfinite(pixels.height))
    pixels = {0, 0, size_.x, size_.y};
  const float x0 = std::floor(pixels.x) - 1, y0 = std::floor(pixels.y) - 1;
  const float x1 = std::ceil(pixels.x + pixels.width) + 1, y1 = std::ceil(pixels.y + pixels.height) + 1;
  const Rect whole = Intersect({x0, y0, x1 - x0, y1 - y0}, {0, 0, size_.x, size_.y});
  if (whole.width <= 0 || whole.height <= 0) return;
  rects_.push_back(whole);
  Merge();
}

void ChangedAreas::Merge() {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects_.size() && !merged; ++j) {
        const Rect both = Union(rects_[i], rects_[j]);
        // Two that overlap but whose round rectangle is much larger stay two: the overlap is drawn twice,
        // each time exactly, which costs less than the corners round both.
        if (AreaOf(both) <= AreaOf(rects_[i]) + AreaOf(rects_[j]) + kMergeSlack) {
          rects_[i] = both;
          rects_.erase(rects_.begin() + std::ptrdiff_t(j));
          merged = true;
        }
      }
  }
  if (rects_.size() > kMostRects) {
    Rect all = rects_.front();
    for (const Rect& r : rects_) all = Union(all, r);
    rects_.assign(1, all);
  }
}

float ChangedAreas::ShareOfOutput() const {
  const float output = size_.x * size_.y;
  if (output <= 0) return 1;
  float sum = 0;
  for (const Rect& r : rects_) sum += AreaOf(r);
  return std::min(1.0f, sum / output);
}

}  // namespace engine
