// SpriteOutline: switches a piece's picture to its own copy of the outline material and sets how strongly
// the outline shows ("_TouchAlpha").
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/gfx/material.h"
#include "engine/ui/image.h"

namespace puzzles {

class SpriteOutline : public engine::Component {
 public:
  /// Shader property of the outline's strength.
  static constexpr const char* TOUCH_ALPHA = "_TouchAlpha";
  /// The piece's picture; the image on this object when left empty.
  engine::Ref<engine::Image> outlineImage;
  /// The outline material.
  std::shared_ptr<engine::Material> mat;
  /// Outline strength shown while the scene is built.
  float size = 0;
  /// Passed along, not applied.
  engine::Color col = engine::Color::White();
  float alpha = 1;

  /// Gives outlineImage its own copy of mat, so each piece animates its own outline.
  void InitShader();
  /// Sets "_TouchAlpha" of outlineImage's material to `outline`; the other two are not applied.
  void UpdateOutline(float outline, engine::Color col, float alpha);

 protected:
  void Awake() override;
};

}  // namespace puzzles
