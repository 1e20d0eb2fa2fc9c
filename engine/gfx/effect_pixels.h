// Pixel helpers shared by the material effects: cutting a sprite's pixels out of its texture (with a
// transparent margin for effects that reach outside) and handing the result to the renderer.
#pragma once

#include <memory>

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

/// What the renderer draws: all of `texture`, reaching `pad` pixels past the source on every side.
EffectOutput Whole(std::shared_ptr<Texture> texture, int pad = 0);

}  // namespace engine::effect_pixels
