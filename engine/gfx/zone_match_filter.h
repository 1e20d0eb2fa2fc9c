// ZoneMatchFilter: allows the pixels whose zone-map colour lies within `tolerance` of the stroke's
// start colour on each of r, g, b and a. The zone map must be the size of the painted canvas; pixels
// outside it are never allowed.
#pragma once

#include "engine/gfx/pixel_filter.h"
#include "engine/backend/pixel_view.h"

namespace engine {

class ZoneMatchFilter : public PixelFilter {
 public:
  ZoneMatchFilter(ConstPixelView zones, Color32 start, int tolerance) : zones_(zones), start_(start), tolerance_(tolerance) {}

  void SetStart(Color32 start) { start_ = start; }
  Color32 Start() const { return start_; }

  bool Allows(int x, int y) const override;
  void AllowRow(int y, int x0, int x1, std::uint8_t* out) const override;

 private:
  ConstPixelView zones_;
  Color32 start_;
  int tolerance_;
};

}  // namespace engine
