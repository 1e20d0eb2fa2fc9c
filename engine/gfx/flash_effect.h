// FlashEffect: the picture washed towards white by "_Intensity" (0: unchanged, 1: white), alpha kept.
#pragma once

#include "engine/gfx/material.h"

namespace engine {

class FlashEffect : public MaterialEffect {
 public:
  static constexpr const char* kIntensity = "_Intensity";
  EffectOutput Render(const Texture& source, Rect sourceRect, const Material& material) const override;
};

}  // namespace engine
