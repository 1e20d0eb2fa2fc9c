#include "game/puzzles/sprite_outline.h"

#include "engine/core/scene_object.h"

namespace puzzles {

void SpriteOutline::Awake() {
  if (!outlineImage) outlineImage = GetComponent<engine::Image>();
  // No outline until a piece switches its own copy of the material on.
  if (outlineImage) outlineImage->material = nullptr;
}

void SpriteOutline::InitShader() {
  if (!outlineImage || !mat) return;
  outlineImage->material = mat->Clone();
}

void SpriteOutline::UpdateOutline(float outline, engine::Color, float) {
  if (!outlineImage || !outlineImage->material) return;
  outlineImage->material->SetFloat(TOUCH_ALPHA, outline);
}

}  // namespace puzzles
