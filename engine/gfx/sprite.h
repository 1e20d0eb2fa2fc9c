// Sprite: a rectangle of a texture with a pivot, as drawn by an Image.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/backend/texture.h"

namespace engine {

struct Sprite {
  std::shared_ptr<Texture> texture;
  /// The sprite's pixels within the texture (x, y from the bottom-left corner).
  Rect rect;
  /// Normalised pivot within rect.
  Vec2 pivot{0.5f, 0.5f};
  /// Pixels along each side that a sliced image keeps unstretched.
  struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
  } border;
  std::string name;

  /// A sprite covering the whole texture.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
  Vec2 Size() const { return rect.Size(); }
};

}  // namespace engine
