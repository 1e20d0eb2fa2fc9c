// SilhouetteEffect: the picture's shape filled with one colour — "_TargetColor" (its alpha multiplies
// the shape's) — as the place a piece belongs. With "_DarkMode" at 1 the colour is drawn darkened, for
// dark backgrounds; 0 keeps it as given.
#pragma once

#include "engine/gfx/material.h"

namespace engine {

class SilhouetteEffect : public MaterialEffect {
 public:
  static constexpr const char* kTargetColor = "_TargetColor";
  static constexpr const char* kDarkMode = "_DarkMode";
  /// Brightness of the colour in dark mode.
  static constexpr float kDarkFactor = 0.35f;

  EffectOutput Render(const Texture& source, Rect sourceRect, const Material& material) const override;
};

}  // namespace engine
