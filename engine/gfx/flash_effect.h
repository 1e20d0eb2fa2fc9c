// FlashEffect: the picture washed towards white by "_Intensity" (0: unchanged, 1: white), alpha kept.
// With "_EdgeWidth" (source pixels) above 0 the wash becomes a rim light along the picture's own alpha
// outline: "_Intensity" at the edge, easing to "_InnerIntensity" (0 by default) that far inside. It never
// draws outside the picture's shape, so it can light one piece without touching its neighbours.
#pragma once

#include "engine/gfx/material.h"

namespace engine {

class FlashEffect : public MaterialEffect {
 public:
  static constexpr const char* kIntensity = "_Intensity";
  static constexpr const char* kEdgeWidth = "_EdgeWidth";
  static constexpr const char* kInnerIntensity = "_InnerIntensity";
  EffectOutput Render(const Texture& source, Rect sourceRect, const Material& material) const override;
};

}  // namespace engine
