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
  // Whole words first (zone maps are flat regions), then the channel test without branches, so the
  // loop vectorises.
  const std::uint32_t start = start_.Word();
  const int t = tolerance_;
  for (int x = from; x < to; ++x) {
    const Color32 p = row[x];
    const int near = int(std::abs(int(p.r) - int(start_.r)) <= t) & int(std::abs(int(p.g) - int(start_.g)) <= t) &
                     int(std::abs(int(p.b) - int(start_.b)) <= t) & int(std::abs(int(p.a) - int(start_.a)) <= t);
    out[x - x0] = std::uint8_t(int(p.Word() == start) | near);
  }
}

}  // namespace engine
