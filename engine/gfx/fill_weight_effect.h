// FillWeightEffect: the picture filled from the bottom up to "_Weight" (0..1 of its height); the part
// above is drawn faint ("_FaintAlpha" times its alpha, 0.3 by default), so the rest still shows.
#pragma once

#include "engine/gfx/material.h"

namespace engine {

class FillWeightEffect : public MaterialEffect {
 public:
  static constexpr const char* kWeight = "_Weight";
  static constexpr const char* kFaintAlpha = "_FaintAlpha";
  static constexpr float kDefaultFaintAlpha = 0.3f;

  EffectOutput Render(const Texture& source, Rect sourceRect, const Material& material) const override;
};

}  // namespace engine
