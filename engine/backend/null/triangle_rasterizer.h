// TriangleRasterizer: draws the render contract's triangles into CPU pixels (rows bottom-up, y up)
// for the headless device's offscreen targets: pixel centres inside a triangle (top-left rule, so
// shared edges are drawn once), affine texture coordinates, point or bilinear sampling, vertex colour
// modulation and straight-alpha blending, inside a clip rectangle. Not fast; exact enough for tests.
#pragma once

#include <span>

#include "engine/backend/render_device.h"
#include "engine/backend/pixel_view.h"

namespace engine {

class TriangleRasterizer {
 public:
  /// Draws indexed triangles; `texture` null: vertex colours only. `clip` is in target pixels.
  static void Draw(PixelView target, const Texture* texture, std::span<const RenderVertex> vertices,
                   std::span<const int> indices, PixelRect clip);
};

}  // namespace engine
