// Image: the bake's working picture, RGBA8 with straight alpha, rows top-down as in the SVG canvas
// (engine textures are bottom-up: Save flips them on the way out).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/math.h"
#include "engine/backend/pixel_view.h"

namespace bake {

struct Image {
  int width = 0, height = 0;
  std::vector<engine::Color32> pixels;

  Image() = default;
  Image(int w, int h, engine::Color32 fill = {}) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

  engine::Color32& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
  /// The pixels for engine::PixelOps (rows top-down, as stored).
  engine::PixelView View() { return {pixels.data(), width, height}; }
  engine::ConstPixelView View() const { return {pixels.data(), width, height}; }
  const engine::Color32& At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }

  /// From cairo's premultiplied ARGB32 rows (native-endian words), converted to straight alpha.
  static Image FromCairo(const unsigned char* data, int width, int height, int stride);
  /// Into cairo's premultiplied ARGB32 layout (for drawing this image with cairo).
  std::vector<std::uint32_t> ToCairo() const;

  /// Averages `factor` x `factor` blocks (weighted by alpha, so edges keep their colour).
  Image Downscale(int factor) const;
  /// The rectangle [x, x + w) x [y, y + h); parts outside the image are transparent.
  Image Crop(int x, int y, int w, int h) const;
  /// Writes a PNG through the engine's codec; false (logged) on failure. Creates the folder.
  bool Save(const std::filesystem::path& file) const;
};

/// The smallest rectangle holding every pixel with alpha above `threshold` (w = 0 when none).
struct PixelBounds {
  int x = 0, y = 0, w = 0, h = 0;
};
PixelBounds AlphaBounds(const Image& image, std::uint8_t threshold = 0);

/// Relative luminance used by the painting game's completion check (alpha ignored).
inline float Luminance(engine::Color32 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace bake
