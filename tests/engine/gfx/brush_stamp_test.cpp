// The brush stamp against the obvious loop over its entries (offset, alpha) with per-pixel checks.
#include "engine/gfx/brush_stamp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/texture.h"
#include "engine/gfx/zone_match_filter.h"

namespace {

using engine::BlendMode;
using engine::BrushStamp;
using engine::Color32;
using engine::PixelOps;
using engine::PixelRect;
using engine::StampOptions;

constexpr int kCanvas = 12;

// A side x side zone map: the left half one zone, the right half another, a black outline column between.
std::vector<Color32> TwoZones(int side = kCanvas) {
  // With the default side, columns 0 to 5 are the left zone, 6 is the outline and 7 to 11 are the
  // right zone.
  std::vector<Color32> zones(std::size_t(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      zones[std::size_t(y) * side + x] = x < side / 2 ? Color32{200, 40, 40, 255}
                                         : x == side / 2 ? Color32{0, 0, 0, 255}
                                                         : Color32{40, 40, 200, 255};
  return zones;
}

// A stamp whose alphas differ per pixel and include 0 (which still paints in Paint mode).
BrushStamp PatternBrush(int size) {
  std::vector<Color32> mask(std::size_t(size) * size);
  // The step 37 is odd, so alphas repeat only after 256 entries: 0, 37, 74 and so on, wrapping at
  // entry 7 to 3.
  for (int i = 0; i < size * size; ++i) mask[std::size_t(i)] = {0, 0, 0, std::uint8_t((i * 37) % 256)};
  return BrushStamp::FromMask({mask.data(), size, size}, size);
}

struct StampCase {
  const char* name;
  int size, cx, cy;
  BlendMode blend;
  bool zoneFilter;
  std::optional<PixelRect> clip;
  // A soft disc (clear corners, an opaque core) instead of the pattern, painted in an opaque colour.
  bool disc = false;
  // The stroke starts on the left zone's exact colour (the filter's whole-word case).
  bool exactStart = false;
  friend void PrintTo(const StampCase& c, std::ostream* os) { *os << c.name; }
};

// The obvious loop: every stamp entry in turn, with the bounds, clip and filter checked per pixel.
PixelRect ReferenceStamp(std::vector<Color32>& canvas, const BrushStamp& brush, int cx, int cy, Color32 color,
                         BlendMode blend, const engine::PixelFilter* filter, const std::optional<PixelRect>& clip,
                         int side = kCanvas) {
  // Starts empty and grows by one pixel for each write, so it stays empty when every entry is
  // skipped.
  PixelRect wrote;
  for (int j = 0; j < brush.Size(); ++j)
    for (int i = 0; i < brush.Size(); ++i) {
      // Integer halving gives an even brush one pixel more on the low side: size 4 at 5 covers 3
      // to 6, while size 5 covers 3 to 7.
      const int x = cx + i - brush.Size() / 2, y = cy + j - brush.Size() / 2;
      // A refused pixel is left before any blending, so it neither changes nor widens the returned
      // rectangle.
      if (x < 0 || y < 0 || x >= side || y >= side) continue;
      if (clip && !clip->Contains(x, y)) continue;
      if (filter && !filter->Allows(x, y)) continue;
      Color32& p = canvas[std::size_t(y) * side + x];
      const std::uint8_t a = brush.AlphaAt(i, j);
      if (blend == BlendMode::Paint) {
        // Alpha 0 is not skipped here: the pixel still goes through BlendPaint and counts as
        // written.
        p = PixelOps::BlendPaint(p, color, a);
      } else {
        // Adding 127 rounds the scaled alpha to the nearest step: colour alpha 160 and entry alpha
        // 37 give (5920 + 127) / 255 = 23.
        const auto strength = std::uint8_t((color.a * a + 127) / 255);
        // Unlike in Paint mode, an entry without strength writes nothing and stays out of the
        // rectangle, so the brush must agree on that too.
        if (strength == 0) continue;
        p = PixelOps::BlendOver(p, {color.r, color.g, color.b, strength});
      }
      wrote = PixelRect::Union(wrote, {x, y, 1, 1});
    }
  return wrote;
}

// A side x side canvas whose pixels differ, with every kind of alpha.
std::vector<Color32> MixedCanvas(int side = kCanvas) {
  std::vector<Color32> canvas(std::size_t(side) * side);
  // Red follows the index, so on the 12 x 12 canvas no two pixels are equal and a shifted row
  // shows. Alpha wraps past 255: pixel 85 has 255 and pixel 86 has 2.
  for (int i = 0; i < side * side; ++i) canvas[std::size_t(i)] = {std::uint8_t(i), 250, std::uint8_t(255 - i), std::uint8_t(i * 3)};
  return canvas;
}

class BrushStampTest : public ::testing::TestWithParam<StampCase> {};

// Stamps the same brush, colour, filter and clip onto two equal canvases, once with the reference
// loop and once with BrushStamp::Stamp, then compares both the rectangles and the pixels.
TEST_P(BrushStampTest, WritesWhatTheEntryByEntryLoopWrites) {
  const StampCase& c = GetParam();
  const BrushStamp brush = c.disc ? BrushStamp::Disc(c.size, 0.5f) : PatternBrush(c.size);
  const std::vector<Color32> zones = TwoZones();
  // Without exactStart the start colour is 5 off the left zone's in each channel, so the match has
  // to work by nearness rather than equality.
  const engine::ZoneMatchFilter filter({zones.data(), kCanvas, kCanvas},
                                       c.exactStart ? Color32{200, 40, 40, 255} : Color32{205, 45, 35, 250}, 34);
  const Color32 color = c.disc ? Color32{250, 5, 130, 255} : Color32{10, 220, 90, 160};

  std::vector<Color32> canvas = MixedCanvas(), expected = canvas;
  const PixelRect wroteExpected =
      ReferenceStamp(expected, brush, c.cx, c.cy, color, c.blend, c.zoneFilter ? &filter : nullptr, c.clip);

  const StampOptions options{.blend = c.blend, .filter = c.zoneFilter ? &filter : nullptr, .clip = c.clip};
  const PixelRect wrote = brush.Stamp({canvas.data(), kCanvas, kCanvas}, c.cx, c.cy, color, options);
  EXPECT_EQ(wrote, wroteExpected);
  for (int i = 0; i < kCanvas * kCanvas; ++i)
    ASSERT_EQ(canvas[std::size_t(i)], expected[std::size_t(i)]) << "pixel " << i % kCanvas << "," << i / kCanvas;
}

// The geometry follows from the offsets. Size 6 at 0 covers -3 to 2, so only a quarter lands. Size
// 4 at x = -5 covers -7 to -4, so nothing may be written and the rectangle must be empty. Size 17
// at 6 covers -2 to 14, past both sides. Size 7 at 6 covers 3 to 9, which takes in both zones and
// the outline.
INSTANTIATE_TEST_SUITE_P(
    Stamps, BrushStampTest,
    ::testing::Values(StampCase{"inside_even", 4, 5, 5, BlendMode::Paint, false, std::nullopt},
                      StampCase{"inside_odd", 5, 5, 5, BlendMode::Paint, false, std::nullopt},
                      StampCase{"bottom_left_corner", 6, 0, 0, BlendMode::Paint, false, std::nullopt},
                      StampCase{"top_right_corner", 5, 11, 11, BlendMode::Paint, false, std::nullopt},
                      StampCase{"wholly_outside", 4, -5, 3, BlendMode::Paint, false, std::nullopt},
                      StampCase{"larger_than_canvas", 17, 6, 6, BlendMode::Paint, false, std::nullopt},
                      StampCase{"zone_filter_across_outline", 7, 6, 6, BlendMode::Paint, true, std::nullopt},
                      StampCase{"clip_skips_row_and_column_0", 5, 1, 1, BlendMode::Paint, false, PixelRect{1, 1, 11, 11}},
                      StampCase{"over_skips_alpha_0", 6, 4, 7, BlendMode::Over, false, std::nullopt},
                      StampCase{"over_with_filter", 6, 7, 3, BlendMode::Over, true, std::nullopt},
                      StampCase{"disc_inside", 9, 5, 6, BlendMode::Paint, false, std::nullopt, true},
                      StampCase{"disc_past_left_and_bottom", 10, 1, 0, BlendMode::Paint, false, std::nullopt, true},
                      StampCase{"disc_past_right_and_top", 11, 11, 10, BlendMode::Paint, false, std::nullopt, true},
                      StampCase{"disc_zone_exact_start", 12, 6, 6, BlendMode::Paint, true, std::nullopt, true, true},
                      StampCase{"disc_zone_at_edge_clipped", 8, 2, 11, BlendMode::Paint, true, PixelRect{1, 1, 11, 11}, true, true},
                      StampCase{"disc_larger_than_canvas", 20, 6, 5, BlendMode::Paint, true, std::nullopt, true},
                      StampCase{"disc_over", 9, 10, 2, BlendMode::Over, true, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A list of centres stamped in order with one brush. The defaults are a disc in Paint mode without
// a filter, and a clip that leaves out row and column 0.
struct PathCase {
  const char* name;
  int size;
  std::vector<engine::StampCentre> centres;
  BlendMode blend = BlendMode::Paint;
  bool zoneFilter = false;
  bool disc = true;
  std::optional<PixelRect> clip = PixelRect{1, 1, 11, 11};
  // The canvas's side: a large one gives the long runs that are written a vector at a time.
  int side = kCanvas;
  friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

class BrushStampPathTest : public ::testing::TestWithParam<PathCase> {};

// A path of stamps in one pass gives the pixels (and the rectangle) of the stamps one after another.
TEST_P(BrushStampPathTest, WritesWhatStampingOneAfterAnotherWrites) {
  const PathCase& c = GetParam();
  const BrushStamp brush = c.disc ? BrushStamp::Disc(c.size, 0.5f) : PatternBrush(c.size);
  const std::vector<Color32> zones = TwoZones(c.side);
  const engine::ZoneMatchFilter filter({zones.data(), c.side, c.side}, Color32{205, 45, 35, 250}, 34);
  const engine::PixelFilter* use = c.zoneFilter ? &filter : nullptr;
  // An opaque colour and a pale one; painting twice also goes over the path's own paint.
  for (const Color32 color : {Color32{250, 5, 130, 255}, Color32{240, 250, 245, 90}}) {
    // Fresh canvases for each colour, but kept between the two passes, so the second pass paints
    // on what the first one left.
    std::vector<Color32> canvas = MixedCanvas(c.side), expected = canvas;
    for (int pass = 0; pass < 2; ++pass) {
      PixelRect wroteExpected;
      // The expected result applies whole stamps in list order, so where stamps overlap a pixel is
      // blended once for each of them.
      for (const engine::StampCentre& at : c.centres)
        wroteExpected =
            PixelRect::Union(wroteExpected, ReferenceStamp(expected, brush, at.x, at.y, color, c.blend, use, c.clip, c.side));
      const PixelRect wrote = brush.StampPath({canvas.data(), c.side, c.side}, c.centres, color,
                                              {.blend = c.blend, .filter = use, .clip = c.clip});
      EXPECT_EQ(wrote, wroteExpected) << "pass " << pass;
      for (int i = 0; i < c.side * c.side; ++i)
        ASSERT_EQ(canvas[std::size_t(i)], expected[std::size_t(i)]) << "pass " << pass << ", pixel " << i % c.side << "," << i / c.side;
    }
  }
}

// The lists aim at what a combined pass could get wrong. Size 4 at 2 and 9 covers columns 0 to 3
// and 7 to 10, so 4 to 6 must stay untouched although the returned rectangle spans them. The
// centre (-6, 5) with size 9 ends at column -2 and adds nothing. Repeating (5, 5) counts as two
// stamps. The size 56 discs span columns 2 to 97, so the clip to 1 to 99 leaves them whole.
INSTANTIATE_TEST_SUITE_P(
    Paths, BrushStampPathTest,
    ::testing::Values(PathCase{"overlapping_line", 7, {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {8, 7}}},
                      PathCase{"back_and_forth", 6, {{3, 6}, {8, 6}, {3, 7}, {9, 5}}},
                      PathCase{"apart_with_a_gap", 4, {{2, 2}, {9, 9}}},
                      PathCase{"across_the_zone_outline", 8, {{3, 5}, {5, 6}, {7, 6}, {9, 7}}, BlendMode::Paint, true},
                      PathCase{"pattern_alphas_repeated", 5, {{5, 5}, {5, 5}, {6, 5}}, BlendMode::Paint, false, false},
                      PathCase{"past_every_edge", 9, {{0, 0}, {11, 0}, {11, 11}, {0, 11}, {-6, 5}}},
                      PathCase{"unclipped", 10, {{1, 1}, {6, 6}}, BlendMode::Paint, false, true, std::nullopt},
                      PathCase{"over", 6, {{3, 3}, {5, 4}, {7, 5}}, BlendMode::Over, true, false},
                      PathCase{"large_brush_long_rims", 56, {{30, 40}, {35, 42}, {40, 44}, {45, 46}, {50, 48}, {70, 52}},
                               BlendMode::Paint, true, true, PixelRect{1, 1, 99, 99}, 100},
                      PathCase{"large_pattern_brush", 40, {{50, 50}, {54, 51}, {58, 52}}, BlendMode::Paint, false, false,
                               PixelRect{1, 1, 99, 99}, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrushStampShapeTest, OffsetsRunFromMinusHalfTheSize) {
  // The stamp's corner pixel lands at centre - size / 2: -10..9 for 20 pixels, -10..10 for 21.
  for (int size : {20, 21}) {
    // A single opaque pixel scaled up makes every entry paint, so the rectangle shows the brush's
    // whole extent: it starts at 30 - 10 = 20 for both sizes and ends at 39 for 20 pixels and 40
    // for 21.
    std::vector<Color32> mask(1, Color32{0, 0, 0, 255});
    const BrushStamp brush = BrushStamp::FromMask({mask.data(), 1, 1}, size);
    engine::Texture canvas(64, 64);
    const PixelRect wrote = brush.Stamp(canvas.View(), 30, 30, {1, 2, 3, 255});
    EXPECT_EQ(wrote, (PixelRect{20, 20, size, size})) << size;
  }
}

TEST(BrushStampShapeTest, ADiscIsOpaqueInTheMiddleAndClearAtTheCorners) {
  const BrushStamp disc = BrushStamp::Disc(16, 0.25f);
  EXPECT_EQ(disc.AlphaAt(8, 8), 255);
  EXPECT_EQ(disc.AlphaAt(0, 0), 0);
  EXPECT_GT(disc.AlphaAt(8, 1), 0);
  EXPECT_LT(disc.AlphaAt(8, 0), disc.AlphaAt(8, 2)) << "the rim fades";
  // A size of 0 is accepted and gives a brush without entries.
  EXPECT_EQ(BrushStamp::Disc(0, 0.5f).Size(), 0);
  std::vector<Color32> canvas(4);
  EXPECT_TRUE(BrushStamp().Stamp({canvas.data(), 2, 2}, 1, 1, {}).Empty()) << "an empty brush paints nothing";
}

}  // namespace
