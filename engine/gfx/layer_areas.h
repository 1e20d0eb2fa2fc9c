// LayerAreas: the rectangles a frame drawn from layers is cut into: where a top layer is opaque (nothing
// under it needs drawing), the rest of the output around that, and rectangles round the top layer's draws
// that never overlap (a layer laid over twice would show twice). Pixels, y up.
#pragma once

#include <functional>
#include <vector>

#include "engine/backend/texture.h"
#include "engine/core/math.h"

namespace engine {

class LayerAreas {
 public:
  /// Reads `rows` rows of `width` pixels from (x, y) up into `out`, bottom row first; false when it cannot.
  using RowReader = std::function<bool(int x, int y, int width, int rows, std::vector<Color32>& out)>;
  /// The largest whole-pixel rectangle within `within` (inside a picture of `size`) where the pixels
  /// `read` gives, a band of rows at a time, are fully opaque; empty when there is none or a read fails.
  static Rect LargestOpaque(const RowReader& read, Vec2 size, Rect within);
  /// Up to four rectangles, none overlapping, that cover `output` but for `hole`.
  static std::vector<Rect> Around(Rect output, Rect hole);
  /// `rects` joined where they overlap, until none does.
  static std::vector<Rect> Disjoint(std::vector<Rect> rects);
};

}  // namespace engine
