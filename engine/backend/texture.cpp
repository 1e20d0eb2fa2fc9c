#include "engine/backend/texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"

namespace engine {

Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * std::size_t(height_), fill),
      upload_{0, 0, width_, height_} {}

Color32 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[std::size_t(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[std::size_t(y) * width_ + x] = c;
  pending_ = PixelRect::Union(pending_, {x, y, 1, 1});
}

Color Texture::GetPixelBilinear(float u, float v) const {
  if (width_ == 0 || height_ == 0) return Color::Clear();
  float fx = std::clamp(u * width_ - 0.5f, 0.0f, float(width_ - 1));
  float fy = std::clamp(v * height_ - 0.5f, 0.0f, float(height_ - 1));
  int x0 = int(fx), y0 = int(fy);
  int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
  float tx = fx - x0, ty = fy - y0;
  Color a = ToColor(GetPixel(x0, y0)), b = ToColor(GetPixel(x1, y0));
  Color c = ToColor(GetPixel(x0, y1)), d = ToColor(GetPixel(x1, y1));
  return Color::Lerp(Color::Lerp(a, b, tx), Color::Lerp(c, d, tx), ty);
}

void Texture::SetPixels(std::span<const Color32> pixels) {
  PLAYROOM_ASSERT(pixels.size() == pixels_.size(), "SetPixels needs exactly Width() * Height() pixels");
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
  MarkRowsDirty(0, height_ - 1);
}

void Texture::MarkRowsDirty(int first, int last) { MarkDirty({0, first, width_, last - first + 1}); }

void Texture::MarkDirty(PixelRect area) {
  pending_ = PixelRect::Union(pending_, PixelRect::Intersect(area, {0, 0, width_, height_}));
}

void Texture::Apply() {
  if (pending_.Empty()) return;
  upload_ = PixelRect::Union(upload_, pending_);
  pending_ = {};
  ++version_;
}

PixelRect Texture::TakeUploadRect() {
  const PixelRect area = upload_;
  upload_ = {};
  return area;
}

}  // namespace engine
