// PaintingBaker: one painting level — the line drawing to colour ("OutLines/p_<n>": regions white,
// outlines as drawn, outside transparent), its zone map ("ColorZones/<n>_color": one exact colour per
// region, hard edges, outlines and details black), the small icon ("SmallIcons/p<n>"), the lines
// alone for an overlay ("OutLines/lines_<n>": the ink as the drawing shows it, regions transparent)
// and the SOPainting record ("PaintingBG/<n>").
#pragma once

#include <vector>

#include "tools/bake/bake_context.h"
#include "tools/bake/image.h"
#include "tools/bake/level_plan.h"

namespace bake {

class PaintingBaker {
 public:
  static void Bake(BakeContext& context, const LevelEntry& level, UnitWriter& out);
  /// The zone colours of a drawing with `regions` regions: opaque, never black, and every two differ
  /// by far more than the painter's tolerance of 34 in some channel. At most MaxRegions().
  static std::vector<engine::Color32> ZoneColours(int regions);
  static int MaxRegions();
  /// The overlay drawn above the child's colours, from the line drawing (`line`, regions white) and
  /// its zone map: ink where the drawing shows ink (a line that a later region covers stays hidden),
  /// as much as the pixel is inked, and full ink where the zone map has outline, so that no light pixel
  /// the brush cannot reach shows between a line and the paint. Elsewhere transparent.
  static Image InkOverlay(const Image& line, const Image& zoneMap);
};

}  // namespace bake
