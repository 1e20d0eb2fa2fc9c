// PixelView / ConstPixelView: a window onto RGBA8 pixels owned elsewhere (a Texture, a bake image, a
// plain vector): width x height pixels, rows `stride` pixels apart. Row 0 is the first row in memory,
// so the same operations serve bottom-up textures and top-down bake images.
#pragma once

#include <cstddef>
#include <span>

#include "engine/core/math.h"
#include "engine/backend/pixel_rect.h"

namespace engine {

struct ConstPixelView {
  const Color32* data = nullptr;
  int width = 0, height = 0, stride = 0;

  ConstPixelView() = default;
  ConstPixelView(const Color32* d, int w, int h, int s) : data(d), width(w), height(h), stride(s) {}
  ConstPixelView(const Color32* d, int w, int h) : ConstPixelView(d, w, h, w) {}
  /// `pixels` must hold at least width x height values.
  ConstPixelView(std::span<const Color32> pixels, int w, int h) : ConstPixelView(pixels.data(), w, h) {}

  bool Empty() const { return !data || width <= 0 || height <= 0; }
  PixelRect Bounds() const { return {0, 0, width, height}; }
  const Color32& At(int x, int y) const { return data[std::size_t(y) * stride + x]; }
  const Color32* Row(int y) const { return data + std::size_t(y) * stride; }
};

struct PixelView {
  Color32* data = nullptr;
  int width = 0, height = 0, stride = 0;

  PixelView() = default;
  PixelView(Color32* d, int w, int h, int s) : data(d), width(w), height(h), stride(s) {}
  PixelView(Color32* d, int w, int h) : PixelView(d, w, h, w) {}
  PixelView(std::span<Color32> pixels, int w, int h) : PixelView(pixels.data(), w, h) {}

  bool Empty() const { return !data || width <= 0 || height <= 0; }
  PixelRect Bounds() const { return {0, 0, width, height}; }
  Color32& At(int x, int y) const { return data[std::size_t(y) * stride + x]; }
  Color32* Row(int y) const { return data + std::size_t(y) * stride; }
  operator ConstPixelView() const { return {data, width, height, stride}; }
};

}  // namespace engine
