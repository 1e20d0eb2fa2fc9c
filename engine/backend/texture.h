// Texture: CPU-side RGBA8 pixels, row-major from the bottom-left corner, straight (not premultiplied) alpha.
// Writes mark a dirty rectangle; Apply() publishes it so the renderer uploads only what changed.
// Thread contract: main thread only. A worker gets a copy of the pixels (or a view of a buffer it
// owns), never the Texture itself.
#pragma once

#include <memory>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/backend/pixel_view.h"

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
  /// The pixels as a view for PixelOps and brush stamps (mark what you write with MarkDirty).
  PixelView View() { return {pixels_.data(), width_, height_}; }
  ConstPixelView View() const { return {pixels_.data(), width_, height_}; }
  /// Marks whole rows [first, last] as written (for writes through Pixels()).
  void MarkRowsDirty(int first, int last);
  /// Marks a rectangle as written (clipped to the texture).
  void MarkDirty(PixelRect area);
  /// What was written since the last Apply.
  PixelRect PendingDirty() const { return pending_; }

  /// Publishes what was written since the last Apply for upload.
  void Apply();
  /// Incremented by every Apply that published something.
  std::uint64_t Version() const { return version_; }
  /// The published area not yet uploaded (empty: none; a new texture: all of it); clears it.
  PixelRect TakeUploadRect();

  /// Per-texture state of the renderer (its GPU copy); the renderer owns its meaning.
  std::shared_ptr<void> rendererData;

 private:
  int width_, height_;
  std::vector<Color32> pixels_;
  PixelRect pending_;
  PixelRect upload_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
