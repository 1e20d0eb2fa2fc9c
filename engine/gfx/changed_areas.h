// ChangedAreas: the parts of the output a frame must redraw, as a few whole-pixel rectangles (y up).
// Added rectangles are grown to whole pixels, kept inside the output and merged where one rectangle round
// both costs little more than the two; past a handful they become one.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class ChangedAreas {
 public:
  /// Starts empty on an output of `size` pixels.
  explicit ChangedAreas(Vec2 size = {}) : size_(size) {}
  void Reset(Vec2 size);
  /// Adds `pixels`, grown by a pixel on every side (filtering reaches the neighbours) to whole pixels.
  void Add(Rect pixels);
  /// The merged rectangles.
  const std::vector<Rect>& Rects() const { return rects_; }
  /// Their area as a share of the output's (0 to 1).
  float ShareOfOutput() const;

  /// The overlap of two rectangles (empty: zero size at the nearest point).
  static Rect Intersect(Rect a, Rect b);
  /// The smallest rectangle round both.
  static Rect Union(Rect a, Rect b);

 private:
  void Merge();

  Vec2 size_;
  std::vector<Rect> rects_;
};

}  // namespace engine
