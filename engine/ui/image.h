// Image: draws a sprite stretched over its rectangle (or kept in proportion, filled in part, or sliced
// into nine so that its border keeps its size while the middle stretches).
#pragma once

#include <memory>

#include "engine/gfx/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled, Sliced };
  enum class FillMethod { Horizontal, Vertical };

  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Filled images show this share of the sprite, from the left or bottom.
  float fillAmount = 1;
  /// Filled images grow from the left / bottom (0) or from the right / top (1).
  int fillOrigin = 0;
  /// Sliced images: layout units per sprite pixel of the border (1: the border drawn at its pixel size).
  float pixelsPerUnitMultiplier = 1;
  /// A pointer hits only where the sprite's alpha is at least this (0: the whole rectangle).
  float alphaHitTestMinimumThreshold = 0;

  /// Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

  void PopulateMesh(std::vector<UiMesh>& out) const override;
  /// With a threshold above 0, only where the sprite's alpha reaches it.
  bool HitTest(Vec2 local) const override;

 private:
  /// The local rectangle the sprite is drawn in (narrowed by preserveAspect).
  engine::Rect DrawnRect() const;
  /// The nine quads of a sliced image.
  void AddSlices(UiMesh& mesh, const engine::Rect& local, const engine::Rect& uv) const;
};

}  // namespace engine
