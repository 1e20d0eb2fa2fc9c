// OutlineGlowEffect: a soft glow around the picture's shape, drawn under it, whose strength follows
// "_TouchAlpha" (0: none, 1: full), in "_OutlineColor" (white by default), reaching "_OutlineWidth"
// source pixels (8 by default) past the shape; "_Alpha" (1 by default) fades picture and glow together.
// The glow's band of a source (the pixels it reaches, with their distance to the shape) is worked out
// once and kept, so animating the strength only recomposes. The output gives its CPU pixels up once the
// renderer holds a copy and composes them again from the source for a later reader.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/gfx/material.h"

namespace engine {

class OutlineGlowEffect : public MaterialEffect {
 public:
  static constexpr const char* kTouchAlpha = "_TouchAlpha";
  static constexpr const char* kOutlineColor = "_OutlineColor";
  static constexpr const char* kOutlineWidth = "_OutlineWidth";
  static constexpr const char* kAlpha = "_Alpha";
  static constexpr float kDefaultWidth = 8;

  EffectOutput Render(const Texture& source, Rect sourceRect, const Material& material) const override;
  /// Glow bands computed so far (each source once while it stays unchanged).
  int DistanceFieldsComputed() const { return computed_; }
  /// Bytes the kept bands take (a band holds only the pixels the glow reaches, not the whole picture).
  std::size_t KeptBytes() const;

  /// The pixels the glow reaches in a padded picture: their indices (row-major) and distances to the shape.
  struct Band {
    std::vector<std::uint32_t> index;
    std::vector<float> distance;
  };

 private:
  // The source by its number and version, the region and the width.
  using Key = std::tuple<std::uint64_t, std::uint64_t, int, int, int, int, int>;
  std::shared_ptr<const Band> GlowBand(const Texture& padded, const Key& key, int width) const;

  mutable std::map<Key, std::shared_ptr<const Band>> bands_;
  mutable int computed_ = 0;
};

}  // namespace engine
