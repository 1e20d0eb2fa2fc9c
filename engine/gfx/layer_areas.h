// LayerAreas: the rectangles a frame drawn from layers is cut into: where a top layer is opaque (nothing
// under it needs drawing), the rest of the output around that, and rectangles round the top layer's draws
// that never overlap (a layer laid over twice would show twice). Pixels, y up.
#pragma once

#include <vector>

#include "engine/backend/texture.h"
#include "engine/core/math.h"

namespace engine {

class LayerAreas {
 public:
  /// The largest whole-pixel rectangle within `within` where `pixels` (bottom row first, as the output
  /// reads) are fully opaque; empty when there is none.
  static Rect LargestOpaque(const Texture& pixels, Rect within);
  /// Up to four rectangles, none overlapping, that cover `output` but for `hole`.
  static std::vector<Rect> Around(Rect output, Rect hole);
  /// `rects` joined where they overlap, until none does.
  static std::vector<Rect> Disjoint(std::vector<Rect> rects);
};

}  // namespace engine
