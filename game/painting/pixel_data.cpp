/*
 * Caches a pointer to the bound texture's pixels and its size, which the drawing calls then work
 * through. SetPixel, StampPath and WriteRegion each adjust the near-white count by the difference
 * they made and widen one dirty rectangle; ApplyTexture hands that rectangle to the texture and
 * empties it. A new way of writing pixels has to do both, or the count drifts and the change is
 * not published.
 */
#include "game/painting/pixel_data.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/gfx/pixel_ops.h"

namespace painting {

void PixelData::Awake() {
  if (_texture) SetupTexture(_texture);
}

void PixelData::SetupTexture(std::shared_ptr<engine::Texture> texture) {
  _texture = std::move(texture);
  // A texture without pixels is treated like no texture: null pointer and size 0 x 0. Pointer and
  // size must be set before the recount below, which reads them.
  pixels_ = _texture && !_texture->Pixels().empty() ? _texture->Pixels().data() : nullptr;
  width_ = pixels_ ? _texture->Width() : 0;
  height_ = pixels_ ? _texture->Height() : 0;
  dirty_ = {};
  nearWhite_ = RecountNearWhite();
}

void PixelData::SetPixel(int index, engine::Color32 c) {
  engine::Color32& p = pixels_[index];
  // Read before the blend overwrites p. The count then moves by -1, 0 or +1: opaque blue over
  // white gives 0 - 1 = -1.
  const bool wasWhite = IsNearWhite(p);
  p = engine::PixelOps::BlendPaint(p, c, c.a);
  nearWhite_ += int(IsNearWhite(p)) - int(wasWhite);
  dirty_ = engine::PixelRect::Union(dirty_, {index % width_, index / width_, 1, 1});
}

PLAYROOM_VECTOR_LOOP int PixelData::CountNearWhiteRow(const engine::Color32* row, int n) {
  // IsNearWhite on each pixel read as one word (r lowest), so the loop vectorises in 32-bit lanes.
  int white = 0;
  for (int x = 0; x < n; ++x) {
    std::uint32_t w;
    std::memcpy(&w, row + x, sizeof w);
    // The sum is at most 10000 * 255 = 2550000, so it fits a 32-bit lane. Grey 245 gives exactly
    // 2450000 and is not counted; grey 246 gives 2460000 and is.
    white += int(2126 * (w & 255) + 7152 * ((w >> 8) & 255) + 722 * ((w >> 16) & 255) > 2450000);
  }
  return white;
}

int PixelData::CountNearWhite(engine::PixelRect area) const {
  int n = 0;
  for (int y = area.y; y < area.Top(); ++y) n += CountNearWhiteRow(pixels_ + CalculateIndex(area.x, y), area.width);
  return n;
}

namespace pixel_data_parts {
// Keeps the near-white count through a stamp: only the rows' written spans are counted, before and after.
class NearWhiteRowWatcher : public engine::StampRowWatcher {
 public:
  // A row with 5 nearly white pixels in its span before the stamp and 2 after it adds -5 + 2 = -3
  // to delta.
  void BeforeRow(const engine::Color32* row, int x0, int x1) override { delta -= PixelData::CountNearWhiteRow(row + x0, x1 - x0); }
  void AfterRow(const engine::Color32* row, int x0, int x1) override { delta += PixelData::CountNearWhiteRow(row + x0, x1 - x0); }
  int delta = 0;
};
}  // namespace pixel_data_parts

bool PixelData::Stamp(const engine::BrushStamp& stamp, int cx, int cy, engine::Color32 color,
                      const engine::PixelFilter* filter) {
  const engine::StampCentre centre{cx, cy};
  return StampPath(stamp, std::span<const engine::StampCentre>(&centre, 1), color, filter);
}

bool PixelData::StampPath(const engine::BrushStamp& stamp, std::span<const engine::StampCentre> centres,
                          engine::Color32 color, const engine::PixelFilter* filter) {
  if (!pixels_ || stamp.Size() == 0 || centres.empty()) return false;
  // Given as x, y, width, height: a 100 x 80 canvas leaves columns 1 to 99 and rows 1 to 79, the
  // same positions IsPositionInTexture accepts.
  const engine::PixelRect paintable{1, 1, width_ - 1, height_ - 1};
  pixel_data_parts::NearWhiteRowWatcher watcher;
  const engine::PixelRect wrote = stamp.StampPath(
      _texture->View(), centres, color,
      {.blend = engine::BlendMode::Paint, .filter = filter, .clip = paintable, .watcher = &watcher});
  nearWhite_ += watcher.delta;
  if (wrote.Empty()) return false;
  dirty_ = engine::PixelRect::Union(dirty_, wrote);
  return true;
}

void PixelData::ApplyTexture() {
  if (!_texture || dirty_.Empty()) return;
  _texture->MarkDirty(dirty_);
  _texture->Apply();
  dirty_ = {};
}

std::pair<int, int> PixelData::OpaqueRows(std::uint8_t threshold) const {
  auto opaque = [&](int y) {
    const engine::Color32* row = pixels_ + CalculateIndex(0, y);
    return std::any_of(row, row + width_, [threshold](engine::Color32 c) { return c.a > threshold; });
  };
  // Searches inward from both ends. The second loop needs no test of row `first`, already known to
  // be opaque; with no image the height is 0, so {0, -1} comes back without a pixel being read.
  int first = 0, last = height_ - 1;
  while (first < height_ && !opaque(first)) ++first;
  while (last > first && !opaque(last)) --last;
  if (first == height_) return {0, -1};
  return {first, last};
}

int PixelData::RecountNearWhite() const { return pixels_ ? CountNearWhite({0, 0, width_, height_}) : 0; }

void PixelData::WriteRegion(int x, int y, int w, int h, std::span<const engine::Color32> pixels) {
  // Nothing is written unless the whole rectangle fits and `pixels` holds at least w * h entries,
  // because the counting and copying below rely on both.
  if (!pixels_ || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_ ||
      pixels.size() < std::size_t(w) * std::size_t(h)) {
    engine::Log::Error("PixelData: region {}x{} at ({}, {}) does not fit the {}x{} canvas; nothing written", w, h, x,
                       y, width_, height_);
    return;
  }
  const engine::PixelRect area{x, y, w, h};
  // The old pixels must be counted out before the copy replaces them, and the new ones counted in
  // after it.
  nearWhite_ -= CountNearWhite(area);
  engine::PixelOps::CopyRegion(engine::ConstPixelView(pixels.data(), w, h), {0, 0, w, h}, _texture->View(), x, y);
  nearWhite_ += CountNearWhite(area);
  dirty_ = engine::PixelRect::Union(dirty_, area);
}

}  // namespace painting
