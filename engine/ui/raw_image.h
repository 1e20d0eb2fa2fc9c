// RawImage: draws a texture (often one written on the CPU) over its rectangle.
#pragma once

#include <memory>

#include "engine/backend/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  /// The normalised part of the texture to draw.
  engine::Rect uvRect{0, 0, 1, 1};

  void PopulateMesh(std::vector<UiMesh>& out) const override;
};

}  // namespace engine
