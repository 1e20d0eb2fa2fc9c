// Texture: CPU-side RGBA8 pixels, row-major from the bottom-left corner, straight (not premultiplied) alpha.
// Writes mark rows dirty; Apply() publishes them so the renderer uploads only what changed.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture {
 public:
  Texture(int width, int height, Color32 fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  FilterMode filter = FilterMode::Bilinear;
  std::string name;

  /// The pixel at (x, y), y up from the bottom row; outside the texture: transparent black.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  /// Bilinear sample at normalised (u, v) in [0, 1], clamped at the edges.
  Color GetPixelBilinear(float u, float v) const;
  std::span<Color32> Pixels() { return pixels_; }
  std::span<const Color32> Pixels() const { return pixels_; }
  /// Replaces every pixel; `pixels` must hold Width() * Height() values.
  void SetPixels(std::span<const Color32> pixels);
  /// Marks rows [first, last] as written (for writes through Pixels()).
  void MarkRowsDirty(int first, int last);

  /// Publishes the rows written since the last Apply for upload.
  void Apply();
  /// Incremented by every Apply that published rows.
  std::uint64_t Version() const { return version_; }
  /// The published rows not yet uploaded, first and last inclusive (first > last: none); clears them.
  std::pair<int, int> TakeUploadRows();

  /// Per-texture state of the renderer (its GPU copy); the renderer owns its meaning.
  std::shared_ptr<void> rendererData;

 private:
  int width_, height_;
  std::vector<Color32> pixels_;
  int pendingFirst_, pendingLast_;
  int uploadFirst_, uploadLast_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
