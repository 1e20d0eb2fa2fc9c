// Pixel operations against straightforward reference versions (per-pixel loops written the obvious
// way) on small fixtures, with clipping at every edge.
#include "engine/gfx/pixel_ops.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::BlendMode;
using engine::Color32;
using engine::ConstPixelView;
using engine::PixelOps;
using engine::PixelRect;
using engine::PixelView;

// A small picture whose every pixel is distinct, so a misplaced pixel shows.
struct Picture {
  // Pixels are stored row by row, with y = 0 first.
  int width, height;
  std::vector<Color32> pixels;
  // Without the pattern the picture starts as transparent black. With it, red encodes x and green
  // encodes y without wrapping at the sizes used here, and alpha stays within 40 to 255, so no
  // patterned pixel is fully transparent.
  Picture(int w, int h, bool pattern = true) : width(w), height(h), pixels(std::size_t(w) * h) {
    if (pattern)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          At(x, y) = {std::uint8_t(x * 17 + 1), std::uint8_t(y * 13 + 2), std::uint8_t(x * y + 3),
                      std::uint8_t(40 + (x * 7 + y * 11) % 216)};
  }
  Color32& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
  // Both views point into this picture's own vector, so the picture must outlive them.
  PixelView View() { return {pixels.data(), width, height}; }
  ConstPixelView CView() const { return {pixels.data(), width, height}; }
};

// The size pairs cover enlarging, uneven shrinking, an equal size and a reduction to one pixel.
TEST(PixelOpsTest, ResizeNearestTakesThePixelUnderEachTargetCentre) {
  for (auto [sw, sh, dw, dh] : std::vector<std::array<int, 4>>{{4, 4, 8, 8}, {8, 6, 3, 5}, {5, 5, 5, 5}, {7, 3, 1, 1}}) {
    Picture src(sw, sh), dst(dw, dh, false);
    PixelOps::ResizeNearest(src.CView(), dst.View());
    for (int y = 0; y < dh; ++y)
      for (int x = 0; x < dw; ++x) {
        // Adding 0.5 samples at the target pixel's centre. From 8 columns to 3, the centres fall
        // at 1.33, 4 and 6.67, which picks columns 1, 4 and 6.
        const int sx = int(std::floor((x + 0.5) * sw / dw)), sy = int(std::floor((y + 0.5) * sh / dh));
        ASSERT_EQ(dst.At(x, y), src.At(sx, sy)) << sw << "x" << sh << " -> " << dw << "x" << dh << " at " << x << "," << y;
      }
  }
}

TEST(PixelOpsTest, DownsampleWeightsColourByAlphaAndDropsEmptyBlocks) {
  Picture src(4, 2, false);
  // Block 0: a red pixel beside transparent white ones: stays pure red, alpha a quarter.
  src.At(0, 0) = {255, 0, 0, 255};
  // Transparent white would show if colours were averaged without their alpha: green would come
  // out near 191 instead of 0. The alpha itself is a plain average, 255 / 4 = 63.75, rounded to
  // 64.
  src.At(1, 0) = src.At(0, 1) = src.At(1, 1) = {255, 255, 255, 0};
  // Block 1: two half-covered colours.
  src.At(2, 0) = {0, 0, 200, 128};
  // Equal alphas weigh equally, so red is 100 / 2 = 50 and blue 200 / 2 = 100. The two empty
  // pixels lower only the alpha, to 256 / 4 = 64.
  src.At(3, 0) = {100, 0, 0, 128};
  src.At(2, 1) = src.At(3, 1) = {0, 0, 0, 0};
  Picture dst(2, 1, false);
  PixelOps::Downsample(src.CView(), dst.View(), 2);
  EXPECT_EQ(dst.At(0, 0), (Color32{255, 0, 0, 64}));
  EXPECT_EQ(dst.At(1, 0), (Color32{50, 0, 100, 64}));

  // The output starts with the pattern, so its pixel is not already zero and a block that was
  // skipped instead of cleared would be noticed.
  Picture clear(2, 2, false), out(1, 1);
  PixelOps::Downsample(clear.CView(), out.View(), 2);
  EXPECT_EQ(out.At(0, 0), Color32{}) << "no coverage: transparent black, not a stray colour";
}

struct CopyCase {
  const char* name;
  // The source rectangle may reach outside the source, and the target corner may be negative.
  PixelRect from;
  int toX, toY;
};

class CopyRegionTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyRegionTest, CopiesWhatLiesInsideBothAndReportsIt) {
  const CopyCase& c = GetParam();
  Picture src(6, 5), dst(4, 4, false);
  // A background of alpha 9 can never be mistaken for a copied pixel, since the pattern's alpha is
  // at least 40.
  for (Color32& p : dst.pixels) p = {9, 9, 9, 9};
  const PixelRect wrote = PixelOps::CopyRegion(src.CView(), c.from, dst.View(), c.toX, c.toY);
  PixelRect expected;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Works backwards from each target pixel to the source pixel that should land there.
      // Clipping must not shift the picture: with the source starting at -2 and the target at 0,
      // target column 2 gets source column 0, and columns 0 and 1 keep the background.
      const int sx = c.from.x + x - c.toX, sy = c.from.y + y - c.toY;
      const bool copied = c.from.Contains(sx, sy) && sx >= 0 && sy >= 0 && sx < 6 && sy < 5;
      // Grows the expected rectangle one pixel at a time from an empty one. When nothing is copied
      // it stays default-constructed, so CopyRegion must then return a rectangle equal to that.
      if (copied) expected = PixelRect::Union(expected, {x, y, 1, 1});
      const Color32 want = copied ? src.At(sx, sy) : Color32{9, 9, 9, 9};
      ASSERT_EQ(dst.At(x, y), want) << x << "," << y;
    }
  EXPECT_EQ(wrote, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, CopyRegionTest,
    ::testing::Values(CopyCase{"inside", {1, 1, 2, 2}, 1, 1}, CopyCase{"past_target_right_top", {0, 0, 6, 5}, 2, 3},
                      CopyCase{"target_negative", {1, 1, 4, 4}, -2, -1}, CopyCase{"source_negative", {-2, -2, 4, 4}, 0, 0},
                      CopyCase{"source_past_end", {4, 3, 5, 5}, 0, 0}, CopyCase{"nowhere", {0, 0, 2, 2}, 4, 0},
                      CopyCase{"empty", {2, 2, 0, 3}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Columns -1 to 1 and rows 1 to 5 are asked for; in a 3 x 3 view that leaves columns 0 and 1 of
// rows 1 and 2.
TEST(PixelOpsTest, FillClipsToTheView) {
  Picture dst(3, 3, false);
  EXPECT_EQ(PixelOps::Fill(dst.View(), {-1, 1, 3, 5}, {1, 2, 3, 4}), (PixelRect{0, 1, 2, 2}));
  EXPECT_EQ(dst.At(1, 2), (Color32{1, 2, 3, 4}));
  EXPECT_EQ(dst.At(2, 2), Color32{});
  EXPECT_EQ(dst.At(0, 0), Color32{});
}

// The textbook straight-alpha "over", in doubles.
Color32 ReferenceOver(Color32 d, Color32 s) {
  const double sa = s.a / 255.0, da = d.a / 255.0, oa = sa + da * (1 - sa);
  // Avoids dividing by zero when neither colour has any coverage.
  if (oa <= 0) return {};
  auto ch = [&](int sc, int dc) { return std::uint8_t(std::lround((sc * sa + dc * da * (1 - sa)) / oa)); };
  return {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), std::uint8_t(std::lround(oa * 255))};
}

TEST(PixelOpsTest, BlendOverMatchesTheTextbookFormulaWithinOneLevel) {
  const std::uint8_t levels[] = {0, 1, 64, 127, 128, 200, 254, 255};
  for (std::uint8_t sa : levels)
    for (std::uint8_t da : levels) {
      const Color32 s{250, 10, 128, sa}, d{3, 200, 77, da};
      const Color32 got = PixelOps::BlendOver(d, s), want = ReferenceOver(d, s);
      // Only the pair with both alphas at 0 gets here. Its colour is invisible, so just the alpha
      // is compared.
      if (want.a == 0) {
        EXPECT_EQ(got.a, 0);
        continue;
      }
      auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
      EXPECT_TRUE(near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b) && near(got.a, want.a))
          << "sa " << int(sa) << " da " << int(da);
    }
}

TEST(PixelOpsTest, BlendPaintRoundsDownExactlyAndAlwaysEndsOpaque) {
  // Strength is passed separately as alpha; the colour's own alpha plays no part, as the first
  // case shows by painting half red with a colour alpha of 0.
  struct Case {
    Color32 old, color;
    std::uint8_t alpha;
    Color32 expected;
  };
  const Case cases[] = {
      {{255, 255, 255, 255}, {255, 0, 0, 0}, 128, {255, 127, 127, 255}},  // half red over white
      {{0, 0, 0, 0}, {10, 20, 30, 255}, 0, {0, 0, 0, 255}},               // alpha 0 still makes it opaque
      {{0, 0, 0, 0}, {10, 20, 30, 255}, 255, {10, 20, 30, 255}},          // full strength replaces rgb
      {{100, 100, 100, 7}, {101, 99, 100, 0}, 254, {100, 99, 100, 255}},  // +0.996 stays, -0.996 goes down
  };
  for (const Case& c : cases) EXPECT_EQ(PixelOps::BlendPaint(c.old, c.color, c.alpha), c.expected);
  // Against floor(old + (c - old) * a / 255) in exact rational arithmetic, for every level.
  for (int old : {0, 1, 77, 128, 254, 255})
    for (int target : {0, 3, 128, 255})
      for (int a = 0; a < 256; ++a) {
        // Scaling by 255 keeps the reference in whole numbers. From 77 to 3 at 100, this is 19635
        // - 7400 = 12235, and 12235 / 255 = 47.98, so 47 is wanted.
        const int num = old * 255 + (target - old) * a;  // (old + (target-old)·a/255)·255
        const int want = num >= 0 ? num / 255 : -((-num + 254) / 255);
        const Color32 got = PixelOps::BlendPaint({std::uint8_t(old), 0, 0, 0}, {std::uint8_t(target), 0, 0, 0}, std::uint8_t(a));
        ASSERT_EQ(got.r, want) << old << " -> " << target << " at " << a;
      }
}

TEST(PixelOpsTest, BlendRegionClipsAndUsesTheChosenMode) {
  Picture dst(3, 2, false);
  for (Color32& p : dst.pixels) p = {255, 255, 255, 255};
  Picture ink(2, 2, false);
  for (Color32& p : ink.pixels) p = {0, 0, 0, 128};
  // Placed at (2, -1), the 2 x 2 ink overlaps the 3 x 2 target in a single pixel, (2, 0).
  EXPECT_EQ(PixelOps::BlendRegion(ink.CView(), dst.View(), 2, -1, BlendMode::Over), (PixelRect{2, 0, 1, 1}));
  EXPECT_EQ(dst.At(2, 0), PixelOps::BlendOver({255, 255, 255, 255}, {0, 0, 0, 128}));
  EXPECT_EQ(dst.At(1, 0), (Color32{255, 255, 255, 255}));
  // The second blend covers columns 0 and 1 only, so it works on white the first one left alone.
  // The ink's alpha serves as the strength: 255 - 255 * 128 / 255 = 127.
  EXPECT_EQ(PixelOps::BlendRegion(ink.CView(), dst.View(), 0, 0, BlendMode::Paint), (PixelRect{0, 0, 2, 2}));
  EXPECT_EQ(dst.At(0, 1), (Color32{127, 127, 127, 255}));
}

}  // namespace
