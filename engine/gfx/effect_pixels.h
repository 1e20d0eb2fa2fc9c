// Pixel helpers shared by the material effects: cutting a sprite's pixels out of its texture (with a
// transparent margin for effects that reach outside) and handing the result to the renderer.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/material.h"
#include "engine/backend/texture.h"

namespace engine::effect_pixels {

/// Whole pixels of `rect` inside `texture` (x, y from the bottom-left corner).
struct Region {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};
Region ToRegion(const Texture& texture, Rect rect);

/// A new texture of the region grown by `pad` transparent pixels on every side, the region's pixels at (pad, pad).
std::shared_ptr<Texture> Cut(const Texture& source, Region region, int pad = 0);

/// Chamfer distance (pixels, weights 1 and sqrt 2) from every pixel of `texture` to the nearest pixel
/// on the other side of its shape's edge (alpha 128 and above is inside): outside pixels measure to the
/// shape and inside ones are 0 when `inside` is false; with `inside` true, inside pixels measure to the
/// nearest outside pixel and outside ones are 0. Row-major like the texture's pixels.
std::vector<float> EdgeDistance(const Texture& texture, bool inside);

/// What the renderer draws: all of `texture`, reaching `pad` pixels past the source on every side.
EffectOutput Whole(std::shared_ptr<Texture> texture, int pad = 0);

}  // namespace engine::effect_pixels
