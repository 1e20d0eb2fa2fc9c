// OutlineGlowEffect: a soft glow around the picture's shape, drawn under it, whose strength follows
// "_TouchAlpha" (0: none, 1: full), in "_OutlineColor" (white by default), reaching "_OutlineWidth"
// source pixels (8 by default) past the shape; "_Alpha" (1 by default) fades picture and glow together.
// The distance field of a source is computed once and kept, so animating the strength only recomposes.
#pragma once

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
  /// Distance fields computed so far (each source once while it stays unchanged).
  int DistanceFieldsComputed() const { return computed_; }

 private:
  using Key = std::tuple<const Texture*, std::uint64_t, int, int, int, int, int>;
  // Distance (source pixels) from each padded pixel to the nearest opaque pixel of the shape.
  std::shared_ptr<const std::vector<float>> DistanceField(const Texture& padded, const Key& key) const;

  mutable std::map<Key, std::shared_ptr<const std::vector<float>>> fields_;
  mutable int computed_ = 0;
};

}  // namespace engine
