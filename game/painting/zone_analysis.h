// ZoneAnalysis: the magic-colouring surface's picture analysis, on small copies of the zone map and of
// the painted picture (the same pixel layout, so one index addresses both). Detection finds each listed
// zone's pixels; the check decides from every zone's dominant colour whether the picture is coloured.
// Plain functions of their arguments: they run on a worker and touch nothing else.
#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace painting {

/// The zones found in a zone map copy, in the order their colours were first met (bottom row first).
struct DetectedZones {
  /// Each zone's colour (an exact zone-map colour within 0.0001 of a listed zone colour).
  std::vector<engine::Color> colours;
  /// Each zone's pixel indices in the copies.
  std::vector<std::vector<int>> positions;
  /// Pixels of all zones together.
  int allPixels = 0;

  int Count() const { return int(colours.size()); }
};

/// What one completion check found.
struct ZoneCheckResult {
  /// Zones whose dominant colour is a colour (counted until the first white one).
  int completedZones = 0;
  /// Nearly white pixels (each channel above 0.98) of all zones; counted only when every zone is coloured.
  int whitePixels = 0;
  /// Every zone coloured, at least 3 of them, and at most a tenth of all zone pixels nearly white.
  bool coloured = false;
};

class ZoneAnalysis {
 public:
  /// The side of the analysis copies, in pixels.
  static constexpr int kSmallSize = 128;

  /// The zones of `zonePixels` whose colour lies within 0.0001 (summed over r, g, b) of one of
  /// `zoneColours`; colours that are not opaque are no zone.
  static DetectedZones Detect(std::span<const engine::Color32> zonePixels, const std::vector<engine::Color>& zoneColours);
  /// Whether a dominant colour `c` counts as white (summed distance to white below 0.3): a zone of it is
  /// not coloured.
  static bool CountsAsWhite(engine::Color c);
  /// Whether `c` is outline ink (each channel below 0.2): such pixels are not counted.
  static bool CountsAsInk(engine::Color c);
  /// The smallest summed channel distance (r, g, b) from `c` to any of `colours` (a large value for none).
  static float ColorDiff(engine::Color c, const std::vector<engine::Color>& colours);
  /// The dominant colour of the pixels `positions` of `picture`: opaque white when one nearly white
  /// colour covers more than a tenth of them, else the palette colour nearest the most frequent colour
  /// (outline ink, each channel below 0.2, not counted). Adds the nearly white pixels to `whitePixels`.
  static engine::Color MainColor(std::span<const engine::Color32> picture, const std::vector<int>& positions,
                                 const std::vector<engine::Color>& palette, int& whitePixels);
  /// The palette colour nearest `col` (summed |dr| + |dg| + |db|, the first on a tie); `col` itself
  /// when the palette is empty.
  static engine::Color ClosestColor(engine::Color col, const std::vector<engine::Color>& palette);
  /// Whether `picture` counts as coloured over `zones`.
  static ZoneCheckResult Check(const DetectedZones& zones, std::span<const engine::Color32> picture,
                               const std::vector<engine::Color>& palette);
};

}  // namespace painting
