// BlurEffect: the picture softened by a blur whose radius is "_Size" times "_BlurRadius" source pixels
// (10 by default); the output reaches past the picture by the blur's spread. Colours are blurred with
// their alpha, so transparent surroundings do not darken the edges.
#pragma once

#include "engine/gfx/material.h"

namespace engine {

class BlurEffect : public MaterialEffect {
 public:
  static constexpr const char* kSize = "_Size";
  static constexpr const char* kBlurRadius = "_BlurRadius";
  static constexpr float kDefaultBlurRadius = 10;

  EffectOutput Render(const Texture& source, Rect sourceRect, const Material& material) const override;
};

}  // namespace engine
