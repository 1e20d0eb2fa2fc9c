// PixelData: one writable canvas — a texture whose CPU pixels (row-major from the bottom-left corner)
// the painting game reads and writes with blending. Writes show on screen only after ApplyTexture,
// which publishes just the rectangle changed since the last one. It also keeps the number of nearly
// white pixels up to date with every write, so the completion check never has to scan the canvas.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/gfx/brush_stamp.h"
#include "engine/gfx/pixel_filter.h"
#include "engine/backend/pixel_rect.h"
#include "engine/backend/texture.h"

namespace painting {

class PixelData : public engine::Component {
 public:
  /// Luminance above which a pixel counts as still unpainted (nearly white).
  static constexpr float kNearWhiteLuminance = 245;

  /// The canvas image; set in the scene or by SetupTexture.
  std::shared_ptr<engine::Texture> _texture;

  /// Binds `texture` (null unbinds) and counts its nearly white pixels.
  void SetupTexture(std::shared_ptr<engine::Texture> texture);
  const std::shared_ptr<engine::Texture>& Texture() const { return _texture; }
  /// The image's size in pixels (0 when none is bound).
  int TexureWidth() const { return width_; }
  int TextureHeight() const { return height_; }
  /// The canvas pixels, width x height, bottom row first (read only: write through the calls below).
  std::span<const engine::Color32> Pixels() const {
    return _texture ? std::span<const engine::Color32>(_texture->Pixels()) : std::span<const engine::Color32>{};
  }

  /// The pixel at `index` (x + y * width); no bounds check: test the position first.
  engine::Color32 GetPixel(int index) const { return pixels_[index]; }
  engine::Color32 GetPixel(int x, int y) const { return pixels_[CalculateIndex(x, y)]; }
  /// Blends `c` over the pixel by c.a / 255 (rounding down) and makes it opaque; no bounds check.
  void SetPixel(int index, engine::Color32 c);
  void SetPixel(int x, int y, engine::Color32 c) { SetPixel(CalculateIndex(x, y), c); }
  /// Whether (x, y) is a paintable position: 1 <= x < width and 1 <= y < height (column and row 0 are not).
  bool IsPositionInTexture(int x, int y) const { return x >= 1 && y >= 1 && x < width_ && y < height_; }
  /// Stamps `stamp` centred on (cx, cy) in `color` (painting write) at the paintable positions the
  /// filter allows; returns whether any pixel was written.
  bool Stamp(const engine::BrushStamp& stamp, int cx, int cy, engine::Color32 color, const engine::PixelFilter* filter);
  /// Stamps at each of `centres` in turn, as Stamp would one after another, in one pass over their rows.
  bool StampPath(const engine::BrushStamp& stamp, std::span<const engine::StampCentre> centres, engine::Color32 color,
                 const engine::PixelFilter* filter);
  /// Publishes what was written since the last call for upload (nothing when nothing was).
  void ApplyTexture();

  /// The number of pixels brighter than kNearWhiteLuminance, kept up to date by every write.
  int NearWhiteCount() const { return nearWhite_; }
  /// Counts them again from scratch (for checks of the kept count).
  int RecountNearWhite() const;
  /// Whether `c` is nearly white (luminance above kNearWhiteLuminance, alpha ignored).
  static bool IsNearWhite(engine::Color32 c) {
    // 0.2126 r + 0.7152 g + 0.0722 b > 245 in whole numbers (exact for every colour, no float rounding).
    return 2126 * int(c.r) + 7152 * int(c.g) + 722 * int(c.b) > 2450000;
  }
  /// The nearly white pixels among row[0 .. n), in a loop without branches.
  static int CountNearWhiteRow(const engine::Color32* row, int n);
  /// Writes `pixels` (the rectangle's rows, bottom first) into the rectangle at (x, y) of size w x h,
  /// keeping the count; used to take strokes back.
  void WriteRegion(int x, int y, int w, int h, std::span<const engine::Color32> pixels);
  /// The rows (bottom first) holding a pixel with alpha above `threshold`: {first, last}, first > last
  /// when there is none (or no image).
  std::pair<int, int> OpaqueRows(std::uint8_t threshold = 10) const;
  /// What was written since the last ApplyTexture (empty: nothing).
  engine::PixelRect Dirty() const { return dirty_; }

 protected:
  void Awake() override;

 private:
  int CalculateIndex(int x, int y) const { return x + y * width_; }
  int CountNearWhite(engine::PixelRect area) const;
  engine::Color32* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
  int nearWhite_ = 0;
  engine::PixelRect dirty_;
};

}  // namespace painting
