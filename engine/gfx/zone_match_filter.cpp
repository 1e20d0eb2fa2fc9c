#include "engine/gfx/zone_match_filter.h"

#include <algorithm>
#include <cstdlib>

#include "engine/gfx/pixel_ops.h"

namespace engine {
namespace {

bool ZoneColourNear(Color32 p, Color32 s, int tolerance) {
  return std::abs(int(p.r) - int(s.r)) <= tolerance && std::abs(int(p.g) - int(s.g)) <= tolerance &&
         std::abs(int(p.b) - int(s.b)) <= tolerance && std::abs(int(p.a) - int(s.a)) <= tolerance;
}

}  // namespace

namespace zone_match_parts {
// |p - s| <= tolerance on a channel is lo <= p <= hi with lo and hi clamped to 0..255, which is
// (p - lo) mod 256 <= hi - lo: one byte subtraction and one unsigned byte compare per channel, with no
// branch, so the row's loop vectorises.
PLAYROOM_VECTOR_LOOP void MatchZoneRun(const Color32* __restrict row, std::uint8_t* __restrict out, int n, Color32 start, int tolerance) {
  if (tolerance < 0) {
    std::fill(out, out + n, std::uint8_t(0));
    return;
  }
  auto low = [tolerance](std::uint8_t s) { return std::uint8_t(std::max(0, int(s) - tolerance)); };
  auto span = [tolerance](std::uint8_t s) {
    return std::uint8_t(std::min(255, int(s) + tolerance) - std::max(0, int(s) - tolerance));
  };
  const std::uint8_t lr = low(start.r), lg = low(start.g), lb = low(start.b), la = low(start.a);
  const std::uint8_t sr = span(start.r), sg = span(start.g), sb = span(start.b), sa = span(start.a);
  for (int i = 0; i < n; ++i) {
    const Color32 p = row[i];
    out[i] = std::uint8_t(std::uint8_t(p.r - lr) <= sr) & std::uint8_t(std::uint8_t(p.g - lg) <= sg) &
             std::uint8_t(std::uint8_t(p.b - lb) <= sb) & std::uint8_t(std::uint8_t(p.a - la) <= sa);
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
