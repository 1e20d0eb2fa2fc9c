#include "tools/bake/image.h"

#include <algorithm>

#include "engine/gfx/pixel_ops.h"
#include "engine/gfx/png_codec.h"
#include "engine/backend/texture.h"

namespace bake {

// A debug build's pictures are read again by every test that starts the game and by every run from the
// build tree: packed for speed there. A release build's are installed, and stay small.
#ifdef PLAYROOM_BAKE_FAST_PNG
constexpr auto kBakedPacking = engine::PngCodec::Packing::Fast;
#else
constexpr auto kBakedPacking = engine::PngCodec::Packing::Small;
#endif

Image Image::FromCairo(const unsigned char* data, int width, int height, int stride) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
    for (int x = 0; x < width; ++x) {
      std::uint32_t v = row[x];
      std::uint32_t a = v >> 24, r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
      engine::Color32 c{};
      if (a != 0) {
        // Round to nearest when undoing the premultiplication.
        c = {std::uint8_t(std::min<std::uint32_t>(255, (r * 255 + a / 2) / a)),
             std::uint8_t(std::min<std::uint32_t>(255, (g * 255 + a / 2) / a)),
             std::uint8_t(std::min<std::uint32_t>(255, (b * 255 + a / 2) / a)), std::uint8_t(a)};
      }
      image.At(x, y) = c;
    }
  }
  return image;
}

std::vector<std::uint32_t> Image::ToCairo() const {
  std::vector<std::uint32_t> out(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const engine::Color32 c = pixels[i];
    auto pm = [&](std::uint8_t v) { return (std::uint32_t(v) * c.a + 127) / 255; };
    out[i] = std::uint32_t(c.a) << 24 | pm(c.r) << 16 | pm(c.g) << 8 | pm(c.b);
  }
  return out;
}

Image Image::Downscale(int factor) const {
  if (factor <= 1) return *this;
  Image out(width / factor, height / factor);
  engine::PixelOps::Downsample(View(), out.View(), factor);
  return out;
}

Image Image::Crop(int x0, int y0, int w, int h) const {
  Image out(w, h);
  engine::PixelOps::CopyRegion(View(), {x0, y0, w, h}, out.View(), 0, 0);
  return out;
}

bool Image::Save(const std::filesystem::path& file) const {
  engine::Texture texture(width, height);
  auto dst = texture.Pixels();
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.begin() + std::ptrdiff_t(y) * width, width,
                dst.begin() + std::ptrdiff_t(height - 1 - y) * width);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Baked files are made again by the next build: a folder flush per file would only slow the bake.
  return engine::PngCodec::SaveAtomically(texture, file, engine::PngCodec::FolderFlush::No, kBakedPacking);
}

PixelBounds AlphaBounds(const Image& image, std::uint8_t threshold) {
  int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.At(x, y).a > threshold) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  if (maxX < 0) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace bake
