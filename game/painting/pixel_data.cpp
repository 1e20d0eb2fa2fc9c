#include "game/painting/pixel_data.h"

#include "engine/core/log.h"
#include "engine/gfx/pixel_ops.h"

namespace painting {

void PixelData::Awake() {
  if (_texture) SetupTexture(_texture);
}

void PixelData::SetupTexture(std::shared_ptr<engine::Texture> texture) {
  _texture = std::move(texture);
  pixels_ = _texture && !_texture->Pixels().empty() ? _texture->Pixels().data() : nullptr;
  width_ = pixels_ ? _texture->Width() : 0;
  height_ = pixels_ ? _texture->Height() : 0;
  dirty_ = {};
  nearWhite_ = RecountNearWhite();
}

void PixelData::SetPixel(int index, engine::Color32 c) {
  engine::Color32& p = pixels_[index];
  const bool wasWhite = IsNearWhite(p);
  p = engine::PixelOps::BlendPaint(p, c, c.a);
  nearWhite_ += int(IsNearWhite(p)) - int(wasWhite);
  dirty_ = engine::PixelRect::Union(dirty_, {index % width_, index / width_, 1, 1});
}

int PixelData::CountNearWhite(engine::PixelRect area) const {
  int n = 0;
  for (int y = area.y; y < area.Top(); ++y) {
    const engine::Color32* row = pixels_ + CalculateIndex(0, y);
    for (int x = area.x; x < area.Right(); ++x) n += IsNearWhite(row[x]);
  }
  return n;
}

bool PixelData::Stamp(const engine::BrushStamp& stamp, int cx, int cy, engine::Color32 color,
                      const engine::PixelFilter* filter) {
  if (!pixels_ || stamp.Size() == 0) return false;
  const engine::PixelRect paintable{1, 1, width_ - 1, height_ - 1};
  const int n = stamp.Size();
  const engine::PixelRect reach = engine::PixelRect::Intersect({cx - n / 2, cy - n / 2, n, n}, paintable);
  if (reach.Empty()) return false;
  const int before = CountNearWhite(reach);
  const engine::PixelRect wrote = stamp.Stamp(_texture->View(), cx, cy, color,
                                              {.blend = engine::BlendMode::Paint, .filter = filter, .clip = paintable});
  if (wrote.Empty()) return false;
  nearWhite_ += CountNearWhite(reach) - before;
  dirty_ = engine::PixelRect::Union(dirty_, wrote);
  return true;
}

void PixelData::ApplyTexture() {
  if (!_texture || dirty_.Empty()) return;
  _texture->MarkDirty(dirty_);
  _texture->Apply();
  dirty_ = {};
}

int PixelData::RecountNearWhite() const { return pixels_ ? CountNearWhite({0, 0, width_, height_}) : 0; }

void PixelData::WriteRegion(int x, int y, int w, int h, std::span<const engine::Color32> pixels) {
  if (!pixels_ || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_ ||
      pixels.size() < std::size_t(w) * std::size_t(h)) {
    engine::Log::Error("PixelData: region {}x{} at ({}, {}) does not fit the {}x{} canvas; nothing written", w, h, x,
                       y, width_, height_);
    return;
  }
  const engine::PixelRect area{x, y, w, h};
  nearWhite_ -= CountNearWhite(area);
  engine::PixelOps::CopyRegion(engine::ConstPixelView(pixels.data(), w, h), {0, 0, w, h}, _texture->View(), x, y);
  nearWhite_ += CountNearWhite(area);
  dirty_ = engine::PixelRect::Union(dirty_, area);
}

}  // namespace painting
