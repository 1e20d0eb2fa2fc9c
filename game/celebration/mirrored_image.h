// MirroredImage: draws a picture that is symmetric about both its middle lines (the celebration's rays)
// from its top-left quarter alone: the quarter fills the rectangle's top-left, and its mirror images the
// other three, in one draw. The picture holds a quarter of the pixels a whole one would, on the renderer
// and while it is read.
#pragma once

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/graphic.h"

namespace celebration {

class MirroredImage : public engine::Graphic {
 public:
  /// The top-left quarter of the picture.
  std::shared_ptr<engine::Sprite> quarter;

  /// Adds one to `o`, showing `quarter` in `color`, taking no touches.
  static MirroredImage& Add(engine::SceneObject& o, std::shared_ptr<engine::Sprite> quarter, engine::Color color);

  void PopulateMesh(std::vector<engine::UiMesh>& out) const override;
};

}  // namespace celebration
