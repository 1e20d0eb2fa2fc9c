#include "engine/gfx/zone_match_filter.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

bool ZoneColourNear(Color32 p, Color32 s, int tolerance) {
  return std::abs(int(p.r) - int(s.r)) <= tolerance && std::abs(int(p.g) - int(s.g)) <= tolerance &&
         std::abs(int(p.b) - int(s.b)) <= tolerance && std::abs(int(p.a) - int(s.a)) <= tolerance;
}

}  // namespace

namespace zone_match_parts {
// Zone maps are flat regions: a pixel of exactly the start colour matches at once; a differing colour
// is tested once per run of equal words, so a row costs about one word compare a pixel.
void MatchZoneRun(const Color32* __restrict row, std::uint8_t* __restrict out, int n, Color32 start, int tolerance) {
  std::uint32_t last = start.Word();
  std::uint8_t lastMatch = ZoneColourNear(start, start, tolerance) ? 1 : 0;
  for (int i = 0; i < n; ++i) {
    const std::uint32_t w = row[i].Word();
    if (w != last) {
      last = w;
      lastMatch = ZoneColourNear(row[i], start, tolerance) ? 1 : 0;
    }
    out[i] = lastMatch;
  }
}
}  // namespace zone_match_parts

bool ZoneMatchFilter::Allows(int x, int y) const {
  if (x < 0 || y < 0 || x >= zones_.width || y >= zones_.height || zones_.Empty()) return false;
  return ZoneColourNear(zones_.At(x, y), start_, tolerance_);
}

void ZoneMatchFilter::AllowRow(int y, int x0, int x1, std::uint8_t* out) const {
  if (y < 0 || y >= zones_.height || zones_.Empty()) {
    for (int x = x0; x < x1; ++x) out[x - x0] = 0;
    return;
  }
  const Color32* row = zones_.Row(y);
  const int from = std::min(std::max(x0, 0), x1), to = std::max(std::min(x1, zones_.width), from);
  std::fill(out, out + (from - x0), std::uint8_t(0));
  std::fill(out + (to - x0), out + (x1 - x0), std::uint8_t(0));
  zone_match_parts::MatchZoneRun(row + from, out + (from - x0), to - from, start_, tolerance_);
}

}  // namespace engine
