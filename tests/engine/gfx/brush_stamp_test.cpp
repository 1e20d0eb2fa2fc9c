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

// A zone map: left half one zone, right half another, a black outline column between them.
std::vector<Color32> TwoZones() {
  std::vector<Color32> zones(kCanvas * kCanvas);
  for (int y = 0; y < kCanvas; ++y)
    for (int x = 0; x < kCanvas; ++x)
      zones[std::size_t(y) * kCanvas + x] = x < 6 ? Color32{200, 40, 40, 255} : x == 6 ? Color32{0, 0, 0, 255}
                                                                                       : Color32{40, 40, 200, 255};
  return zones;
}

// A stamp whose alphas differ per pixel and include 0 (which still paints in Paint mode).
BrushStamp PatternBrush(int size) {
  std::vector<Color32> mask(std::size_t(size) * size);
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

class BrushStampTest : public ::testing::TestWithParam<StampCase> {};

TEST_P(BrushStampTest, WritesWhatTheEntryByEntryLoopWrites) {
  const StampCase& c = GetParam();
  const BrushStamp brush = c.disc ? BrushStamp::Disc(c.size, 0.5f) : PatternBrush(c.size);
  const std::vector<Color32> zones = TwoZones();
  const engine::ZoneMatchFilter filter({zones.data(), kCanvas, kCanvas},
                                       c.exactStart ? Color32{200, 40, 40, 255} : Color32{205, 45, 35, 250}, 34);
  const Color32 color = c.disc ? Color32{250, 5, 130, 255} : Color32{10, 220, 90, 160};

  std::vector<Color32> canvas(kCanvas * kCanvas), expected;
  for (int i = 0; i < kCanvas * kCanvas; ++i) canvas[std::size_t(i)] = {std::uint8_t(i), 250, std::uint8_t(255 - i), std::uint8_t(i * 3)};
  expected = canvas;

  PixelRect wroteExpected;
  for (int j = 0; j < c.size; ++j)
    for (int i = 0; i < c.size; ++i) {
      const int x = c.cx + i - c.size / 2, y = c.cy + j - c.size / 2;
      if (x < 0 || y < 0 || x >= kCanvas || y >= kCanvas) continue;
      if (c.clip && !c.clip->Contains(x, y)) continue;
      if (c.zoneFilter && !filter.Allows(x, y)) continue;
      Color32& p = expected[std::size_t(y) * kCanvas + x];
      const std::uint8_t a = brush.AlphaAt(i, j);
      if (c.blend == BlendMode::Paint) {
        p = PixelOps::BlendPaint(p, color, a);
      } else {
        const auto strength = std::uint8_t((color.a * a + 127) / 255);
        if (strength == 0) continue;
        p = PixelOps::BlendOver(p, {color.r, color.g, color.b, strength});
      }
      wroteExpected = PixelRect::Union(wroteExpected, {x, y, 1, 1});
    }

  const StampOptions options{.blend = c.blend, .filter = c.zoneFilter ? &filter : nullptr, .clip = c.clip};
  const PixelRect wrote = brush.Stamp({canvas.data(), kCanvas, kCanvas}, c.cx, c.cy, color, options);
  EXPECT_EQ(wrote, wroteExpected);
  for (int i = 0; i < kCanvas * kCanvas; ++i)
    ASSERT_EQ(canvas[std::size_t(i)], expected[std::size_t(i)]) << "pixel " << i % kCanvas << "," << i / kCanvas;
}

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

TEST(BrushStampShapeTest, OffsetsRunFromMinusHalfTheSize) {
  // The stamp's corner pixel lands at centre - size / 2: -10..9 for 20 pixels, -10..10 for 21.
  for (int size : {20, 21}) {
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
  EXPECT_EQ(BrushStamp::Disc(0, 0.5f).Size(), 0);
  std::vector<Color32> canvas(4);
  EXPECT_TRUE(BrushStamp().Stamp({canvas.data(), 2, 2}, 1, 1, {}).Empty()) << "an empty brush paints nothing";
}

}  // namespace
