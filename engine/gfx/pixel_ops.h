// PixelOps: CPU pixel operations on RGBA8 (straight alpha), shared by the game and the bake tools:
// nearest resize, alpha-weighted box downsample, region copy, fill and blending. Built at -O2 in every
// build type. Every operation clips to both views and returns the rectangle it wrote (empty: nothing).
#pragma once

#include <cstdint>

#include "engine/backend/pixel_view.h"

// Marks a pixel loop that vectorises: on GNU/Linux x86-64 with GCC it is also built for AVX2, and the
// loader picks that build where the processor has it; elsewhere it is the plain build. Not under
// ThreadSanitizer: the loader runs the pick before the sanitizer is ready, and the program crashes.
// PLAYROOM_CPU_PICK is set where such a pick is possible, for loops that choose their build themselves.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__) && \
    !defined(__SANITIZE_THREAD__)
#define PLAYROOM_CPU_PICK 1
#define PLAYROOM_VECTOR_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define PLAYROOM_VECTOR_LOOP
#endif

namespace engine {

enum class BlendMode {
  /// Straight-alpha "source over": what a picture drawn over another looks like.
  Over,
  /// The painting game's brush write: rgb moves from the old colour towards the new one by t = a / 255,
  /// rounded down (exactly, without float error), and the result is opaque whatever either alpha was.
  Paint,
};

class PixelOps {
 public:
  /// Resizes `src` into the whole of `dst` by sampling the source pixel under each target pixel's
  /// centre (what a point-filtered full-size draw shows). An empty source leaves `dst` unchanged.
  static void ResizeNearest(ConstPixelView src, PixelView dst);
  /// Averages `factor` x `factor` blocks of `src` into `dst` (which should be src / factor, rounded
  /// down; extra target pixels are left alone). Colour is weighted by alpha so transparent pixels do
  /// not darken edges; a block with no coverage becomes transparent black. factor <= 1 copies.
  static void Downsample(ConstPixelView src, PixelView dst, int factor);
  /// Copies `from` (a rectangle of `src`) so that its corner lands at (toX, toY) in `dst`.
  static PixelRect CopyRegion(ConstPixelView src, PixelRect from, PixelView dst, int toX, int toY);
  /// Sets every pixel of `area` to `color`.
  static PixelRect Fill(PixelView dst, PixelRect area, Color32 color);
  /// Blends all of `src` onto `dst` with its corner at (toX, toY).
  static PixelRect BlendRegion(ConstPixelView src, PixelView dst, int toX, int toY, BlendMode mode);

  /// One pixel: `src` over `dst`, straight alpha, rounded to nearest.
  static Color32 BlendOver(Color32 dst, Color32 src);
  /// One pixel: the painting write of `color`'s rgb onto `dst` with strength `alpha` (0..255).
  static Color32 BlendPaint(Color32 dst, Color32 color, std::uint8_t alpha) {
    auto channel = [alpha](std::uint8_t old, std::uint8_t target) {
      // floor((old * 255 + (target - old) * alpha) / 255); the sum lies in 0 .. 255 * 255, where
      // (v + 1 + v / 256) / 256 is that division exactly, without a divide or a branch. Every step fits
      // 16 bits, so a loop of these vectorises with 16-bit lanes.
      const auto v = std::uint16_t(std::uint16_t(old * std::uint16_t(255 - alpha)) + std::uint16_t(target * alpha));
      return std::uint8_t(std::uint16_t(v + 1 + (v >> 8)) >> 8);
    };
    return {channel(dst.r, color.r), channel(dst.g, color.g), channel(dst.b, color.b), 255};
  }
};

}  // namespace engine
