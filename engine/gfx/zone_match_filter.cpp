#include "engine/gfx/zone_match_filter.h"

#include <cstdlib>

namespace engine {
namespace {

bool ZoneColourNear(Color32 p, Color32 s, int tolerance) {
  return std::abs(int(p.r) - int(s.r)) <= tolerance && std::abs(int(p.g) - int(s.g)) <= tolerance &&
         std::abs(int(p.b) - int(s.b)) <= tolerance && std::abs(int(p.a) - int(s.a)) <= tolerance;
}

}  // namespace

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
  for (int x = x0; x < x1; ++x)
    out[x - x0] = x >= 0 && x < zones_.width && ZoneColourNear(row[x], start_, tolerance_) ? 1 : 0;
}

}  // namespace engine
