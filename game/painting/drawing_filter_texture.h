// DrawingFilterTexture: keeps a stroke inside the region of the zone map where it began. Each region
// of the zone map has its own colour, outlines are black and the outside is transparent; a stroke that
// starts on an outline or outside paints nothing.
#pragma once

#include "engine/core/math.h"
#include "game/painting/drawing_filter.h"

namespace painting {

class DrawingFilterTexture : public DrawingFilter {
 public:
  /// Per-channel difference up to which a zone-map pixel belongs to the start pixel's region.
  static constexpr int kTolerance = 34;

  /// The zone map; the same size as the painted canvas. Scene.
  engine::Ref<PixelData> _filterPixelData;
  /// The zone-map colour under the current stroke's first pixel.
  engine::Color32 _startPixel{};

  const engine::Ref<PixelData>& FilterPixelData() const { return _filterPixelData; }
  /// Records the zone-map colour at (x, y) as the stroke's region.
  void PaintingStarted(int x, int y) override;
  /// Whether (x, y) lies in the stroke's region (never when the stroke began on an outline or outside).
  bool CanPaint(int x, int y) override;
  void CanPaintRow(int y, int x0, int x1, std::uint8_t* out) override;
  /// Whether pixel `index` of the zone map is paintable: alpha above 10 and not an outline.
  bool IsPixelInPaintArea(int index) const;

 private:
  static bool IsEdgeColor(engine::Color32 color) { return color.r == 0 && color.g == 0 && color.b == 0; }
  bool DoesPixelMatchStartPixel(int x, int y) const;
  bool Inside(int x, int y) const;
};

}  // namespace painting
