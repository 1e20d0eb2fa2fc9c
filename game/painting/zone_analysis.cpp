/*
 * Groups the pixels of a zone map by colour, then judges a painted picture zone by zone. Detect
 * builds the index lists, MainColor reduces the picture's pixels under one list to a single
 * colour, and Check runs MainColor over every list until a zone comes out white. Colour distances
 * are summed over r, g and b and leave alpha out, so Detect tests opacity separately.
 */
#include "game/painting/zone_analysis.h"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace painting {

namespace zone_analysis_parts {

float SummedDistance(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

bool AllAbove(engine::Color c, float v) { return c.r > v && c.g > v && c.b > v; }
bool AllBelow(engine::Color c, float v) { return c.r < v && c.g < v && c.b < v; }

}  // namespace zone_analysis_parts

bool ZoneAnalysis::CountsAsWhite(engine::Color c) {
  return std::fabs(1 - c.r) + std::fabs(1 - c.g) + std::fabs(1 - c.b) < 0.3f;
}

bool ZoneAnalysis::CountsAsInk(engine::Color c) { return zone_analysis_parts::AllBelow(c, 0.2f); }

float ZoneAnalysis::ColorDiff(engine::Color c, const std::vector<engine::Color>& colours) {
  // With no colours to compare, this start value is returned, so Detect finds no zone for an empty
  // list.
  float best = std::numeric_limits<float>::max();
  for (const engine::Color& z : colours) best = std::min(best, zone_analysis_parts::SummedDistance(c, z));
  return best;
}

DetectedZones ZoneAnalysis::Detect(std::span<const engine::Color32> zonePixels,
                                   const std::vector<engine::Color>& zoneColours) {
  // Lists per exact colour, in the order the colours were first met.
  std::vector<std::uint32_t> order;
  std::unordered_map<std::uint32_t, std::vector<int>> lists;
  std::unordered_map<std::uint32_t, bool> isZone;  // the distance test once per distinct colour
  for (std::size_t i = 0; i < zonePixels.size(); ++i) {
    const std::uint32_t word = zonePixels[i].Word();
    auto known = isZone.find(word);
    if (known == isZone.end())
      known = isZone.emplace(word, ColorDiff(engine::ToColor(zonePixels[i]), zoneColours) <= 0.0001f).first;
    if (!known->second) continue;
    auto [it, added] = lists.try_emplace(word);
    if (added) order.push_back(word);
    it->second.push_back(int(i));
  }
  DetectedZones zones;
  for (std::uint32_t word : order) {
    const engine::Color32 c = engine::Color32::FromWord(word);
    // The distance test ignores alpha, so a see-through colour can get this far. Skipping it here
    // keeps it out of allPixels as well as out of the zones.
    if (c.a < 255) continue;
    std::vector<int>& list = lists[word];
    zones.allPixels += int(list.size());
    zones.colours.push_back(engine::ToColor(c));
    zones.positions.push_back(std::move(list));
  }
  return zones;
}

engine::Color ZoneAnalysis::ClosestColor(engine::Color col, const std::vector<engine::Color>& palette) {
  if (palette.empty()) return col;
  const engine::Color* best = &palette.front();
  float bestDistance = std::numeric_limits<float>::max();
  for (const engine::Color& p : palette) {
    const float d = zone_analysis_parts::SummedDistance(col, p);
    if (d < bestDistance) bestDistance = d, best = &p;
  }
  return *best;
}

engine::Color ZoneAnalysis::MainColor(std::span<const engine::Color32> picture, const std::vector<int>& positions,
                                      const std::vector<engine::Color>& palette, int& whitePixels) {
  using namespace zone_analysis_parts;
  std::vector<std::pair<std::uint32_t, int>> counts;  // first-seen order
  std::unordered_map<std::uint32_t, std::size_t> index;
  for (int i : positions) {
    if (i < 0 || std::size_t(i) >= picture.size()) continue;
    const engine::Color32 c32 = picture[std::size_t(i)];
    auto [it, added] = index.try_emplace(c32.Word(), counts.size());
    // The entry is made before the ink test. A zone of nothing but ink therefore still has an
    // entry, with count 0, and yields the palette colour nearest its first pixel; `counts` is
    // empty only when no position lay inside the picture.
    if (added) counts.emplace_back(c32.Word(), 0);
    const engine::Color c = engine::ToColor(c32);
    if (AllAbove(c, 0.98f)) ++whitePixels;
    if (CountsAsInk(c)) continue;  // outline ink
    ++counts[it->second].second;
  }
  if (counts.empty()) return engine::Color::White();
  std::size_t main = 0;
  // The strict comparison keeps the colour met first when two are equally frequent.
  for (std::size_t k = 1; k < counts.size(); ++k)
    if (counts[k].second > counts[main].second) main = k;
  // Each exact colour is tested by itself. Of 200 positions, 21 pixels of one nearly white colour
  // make the zone white (210 > 200), but 20 do not, nor do two such shades with 15 each.
  for (const auto& [word, count] : counts)
    if (count * 10 > int(positions.size()) && AllAbove(engine::ToColor(engine::Color32::FromWord(word)), 0.95f))
      return engine::Color::White();
  return ClosestColor(engine::ToColor(engine::Color32::FromWord(counts[main].first)), palette);
}

ZoneCheckResult ZoneAnalysis::Check(const DetectedZones& zones, std::span<const engine::Color32> picture,
                                    const std::vector<engine::Color>& palette) {
  ZoneCheckResult result;
  int white = 0;
  for (const auto& positions : zones.positions) {
    const engine::Color m = MainColor(picture, positions, palette, white);
    // The count gathered so far is in the local `white`, so result.whitePixels stays 0 when a
    // white zone ends the check.
    if (CountsAsWhite(m)) return result;  // a white zone
    ++result.completedZones;
  }
  for (const auto& positions : zones.positions) MainColor(picture, positions, palette, result.whitePixels);
  if (result.completedZones < 3 || zones.allPixels <= 0) return result;
  // Of 1000 zone pixels, 80 nearly white ones leave 0.92 and pass; 120 leave 0.88 and fail. The
  // test above has already ruled out dividing by zero.
  if (1.0f - float(result.whitePixels) / float(zones.allPixels) < 0.9f) return result;
  result.coloured = result.completedZones >= zones.Count();
  return result;
}

}  // namespace painting
