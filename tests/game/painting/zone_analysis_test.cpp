#include "game/painting/zone_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zone_analysis_tests {

using engine::Color;
using engine::Color32;
using painting::DetectedZones;
using painting::ZoneAnalysis;

constexpr Color32 kZoneA{220, 60, 60, 255}, kZoneB{60, 220, 60, 255}, kZoneC{60, 60, 220, 255};
constexpr Color32 kRed{230, 25, 25, 255}, kBlue{25, 50, 230, 255}, kGreen{25, 180, 50, 255};
constexpr Color32 kWhite{255, 255, 255, 255}, kInk{0, 0, 0, 255};
const std::vector<Color> kPalette{engine::ToColor(kRed), engine::ToColor(kBlue), engine::ToColor(kGreen)};

// Ten pixels per zone, in a row each: A in 0..9, B in 10..19, C in 20..29.
std::vector<Color32> ZoneRow(int zones) {
  std::vector<Color32> row;
  const Color32 colours[3] = {kZoneA, kZoneB, kZoneC};
  for (int z = 0; z < zones; ++z) row.insert(row.end(), 10, colours[z]);
  return row;
}

std::vector<Color> Listed(int zones) {
  std::vector<Color> out;
  const Color32 colours[3] = {kZoneA, kZoneB, kZoneC};
  for (int z = 0; z < zones; ++z) out.push_back(engine::ToColor(colours[z]));
  return out;
}

TEST(ZoneAnalysisTest, DetectKeepsListedOpaqueZonesInTheOrderMetAndNothingElse) {
  std::vector<Color32> map = {kZoneB, kInk, kZoneA, Color32{}, Color32{61, 220, 60, 255}, kZoneB,
                              Color32{220, 60, 60, 128}, kZoneA};
  const DetectedZones zones = ZoneAnalysis::Detect(map, Listed(3));
  ASSERT_EQ(zones.Count(), 2);  // the ink, the outside, a near miss and a see-through zone colour are no zone
  EXPECT_EQ(zones.colours[0], engine::ToColor(kZoneB));
  EXPECT_EQ(zones.colours[1], engine::ToColor(kZoneA));
  EXPECT_EQ(zones.positions[0], (std::vector<int>{0, 5}));
  EXPECT_EQ(zones.positions[1], (std::vector<int>{2, 7}));
  EXPECT_EQ(zones.allPixels, 4);
  EXPECT_EQ(ZoneAnalysis::Detect(map, {{0.5f, 0.5f, 0.5f, 1}}).Count(), 0);
}

struct CheckCase {
  std::string name;
  int zones;
  // The picture over the zone pixels, one colour per pixel; pixels past the list are kRed.
  std::vector<Color32> picture;
  std::vector<Color32> extraPixels;  // pixels of no zone (index 30 on)
  bool coloured;
  int completed;
};

class ZoneCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ZoneCheckTest, DecidesFromEveryZonesDominantColour) {
  const CheckCase& c = GetParam();
  std::vector<Color32> map = ZoneRow(c.zones);
  map.insert(map.end(), c.extraPixels.size(), Color32{5, 5, 5, 255});  // unlisted: never checked
  std::vector<Color32> picture = c.picture;
  picture.resize(std::size_t(c.zones) * 10, kRed);
  picture.insert(picture.end(), c.extraPixels.begin(), c.extraPixels.end());
  const DetectedZones zones = ZoneAnalysis::Detect(map, Listed(c.zones));
  const auto result = ZoneAnalysis::Check(zones, picture, kPalette);
  EXPECT_EQ(result.coloured, c.coloured);
  EXPECT_EQ(result.completedZones, c.completed);
}

std::vector<Color32> With(std::initializer_list<std::pair<int, Color32>> pixels) {
  std::vector<Color32> p(30, kRed);
  for (auto [i, c] : pixels) p[std::size_t(i)] = c;
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneCheckTest,
    ::testing::Values(
        CheckCase{"AllZonesColoured", 3, {}, {}, true, 3},
        CheckCase{"FewerThanThreeZonesNeverComplete", 2, {}, {}, false, 2},
        // One nearly white colour on 2 of a zone's 10 pixels (more than a tenth): the zone is white.
        CheckCase{"NearlyWhiteOverATenthOfAZone", 3, With({{10, {250, 250, 250, 255}}, {11, {250, 250, 250, 255}}}), {},
                  false, 1},
        CheckCase{"NearlyWhiteOnATenthExactlyStillColoured", 3, With({{10, {250, 250, 250, 255}}}), {}, true, 3},
        // Each zone's one white pixel is a tenth of it (not more), but 4 of 30 white pixels in all are
        // more than a tenth of all zone pixels: not finished.
        CheckCase{"MoreThanATenthOfAllZonePixelsWhite", 3,
                  With({{0, kWhite}, {10, kWhite}, {20, kWhite}, {21, {252, 252, 252, 255}}}), {}, false, 3},
        // Ink is not counted: a zone of mostly lines and some blue is blue.
        CheckCase{"InkIsNotCounted", 3, With({{0, kInk}, {1, kInk}, {2, kInk}, {3, kInk}, {4, kInk}, {5, kInk}, {6, kBlue}, {7, kInk}, {8, kInk}, {9, kInk}}),
                  {}, true, 3},
        CheckCase{"PixelsOfNoListedZoneAreNeverChecked", 3, {}, std::vector<Color32>(20, kWhite), true, 3}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST(ZoneAnalysisTest, DominantColourIsThePaletteColourNearestTheMostFrequentOne) {
  // A zone painted mostly a soft red with a few blue strokes fills with the palette's red.
  std::vector<Color32> picture(20, Color32{200, 40, 40, 255});
  for (int i : {3, 7, 11}) picture[std::size_t(i)] = kBlue;
  std::vector<int> positions(20);
  for (int i = 0; i < 20; ++i) positions[std::size_t(i)] = i;
  int white = 0;
  EXPECT_EQ(ZoneAnalysis::MainColor(picture, positions, kPalette, white), engine::ToColor(kRed));
  EXPECT_EQ(white, 0);
  // A tie keeps the first colour met.
  std::vector<Color32> tie = {kBlue, kGreen, kGreen, kBlue};
  EXPECT_EQ(ZoneAnalysis::MainColor(tie, {0, 1, 2, 3}, kPalette, white), engine::ToColor(kBlue));
  EXPECT_EQ(ZoneAnalysis::ClosestColor({0.5f, 0.5f, 0.5f, 1}, {}), (Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace zone_analysis_tests
