// The rectangles a frame drawn from layers is cut into: the largest opaque part of a top layer, the
// output around it, and rectangles round the top layer's draws that never overlap.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/changed_areas.h"
#include "engine/gfx/layer_areas.h"

namespace {

using engine::LayerAreas;
using engine::Rect;

// Checks the rectangle arithmetic behind layered drawing on inputs small enough to work out by
// hand. The opaque search gets its pixels through a callback, which here reads from a texture or
// reports failure. The other two tests pass plain rectangles and compare whole vectors, so the
// order of the resulting parts is checked along with their bounds.
TEST(LayerAreas, FindsTheLargestFullyOpaqueRectangleWithinTheGivenPart) {
  // 20 x 10, transparent but for an opaque block [3, 13) x [2, 8), one almost opaque pixel in it at
  // (10, 4), and a tall opaque column at x = 17.
  engine::Texture picture(20, 10);
  for (int y = 2; y < 8; ++y)
    for (int x = 3; x < 13; ++x) picture.SetPixel(x, y, {10, 20, 30, 255});
  // Alpha 254 does not count as opaque, so this pixel splits the block. The part to its left is 7
  // x 6 = 42 pixels, against 10 x 3 = 30 above it and 10 x 2 = 20 below it.
  picture.SetPixel(10, 4, {10, 20, 30, 254});
  for (int y = 0; y < 10; ++y) picture.SetPixel(17, y, {1, 1, 1, 255});
  picture.Apply();
  struct Case {
    const char* what;
    Rect within, expected;
  };
  const Case cases[] = {
      {"the block left of the almost opaque pixel", {0, 0, 20, 10}, {3, 2, 7, 6}},
      {"cut to the part asked about, below the almost opaque pixel's row", {5, 0, 15, 5}, {5, 2, 8, 2}},
      {"a part on whole pixels only", {2.5f, 1.5f, 8, 8}, {3, 2, 7, 6}},
      {"the column when the block is left out", {14, 0, 6, 10}, {17, 0, 1, 10}},
      {"nothing opaque", {0, 8, 15, 2}, {}},
      {"outside the picture", {30, 30, 5, 5}, {}},
  };
  int reads = 0;
  // Rows are appended one after another, lowest y first, and the buffer is cleared beforehand
  // because the caller may pass one that still holds earlier pixels.
  const LayerAreas::RowReader read = [&](int x, int y, int width, int rows, std::vector<engine::Color32>& out) {
    ++reads;
    out.clear();
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < width; ++c) out.push_back(picture.GetPixel(x + c, y + r));
    return true;
  };
  for (const Case& c : cases)
    EXPECT_EQ(LayerAreas::LargestOpaque(read, {20, 10}, c.within), c.expected) << c.what;
  // Shows that the search really went through the callback.
  EXPECT_GT(reads, 0);
  const LayerAreas::RowReader failing = [](int, int, int, int, std::vector<engine::Color32>&) { return false; };
  EXPECT_EQ(LayerAreas::LargestOpaque(failing, {20, 10}, {0, 0, 20, 10}), Rect{}) << "pixels that cannot be read";
}

TEST(LayerAreas, CutsTheOutputRoundAHoleIntoPartsThatNeverOverlap) {
  struct Case {
    const char* what;
    Rect hole;
    std::vector<Rect> expected;
  };
  const Rect output{0, 0, 100, 50};
  // The strips below and above take the full width, and the sides only the hole's height. For the
  // inside hole the areas are 1000 + 2000 + 400 + 1000, which with the hole's 600 makes the
  // output's 5000. The corner hole is first cut to {0, 0, 20, 20}.
  const Case cases[] = {
      {"a hole inside: below, above, left, right",
       {20, 10, 30, 20},
       {{0, 0, 100, 10}, {0, 30, 100, 20}, {0, 10, 20, 20}, {50, 10, 50, 20}}},
      {"a hole at a corner", {-10, -10, 30, 30}, {{0, 20, 100, 30}, {20, 0, 80, 20}}},
      {"a hole outside: all of it", {200, 0, 10, 10}, {output}},
      {"a hole over all of it: nothing", {-1, -1, 200, 200}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LayerAreas::Around(output, c.hole), c.expected) << c.what;
}

TEST(LayerAreas, JoinsOverlappingRectanglesUntilNoneOverlap) {
  struct Case {
    const char* what;
    std::vector<Rect> rects, expected;
  };
  // In the union case, the first and third rectangles join into {0, 0, 18, 18}. Only that union
  // reaches the small one at x 16, so a single pass over the original pairs would miss it.
  const Case cases[] = {
      {"apart stay apart", {{0, 0, 10, 10}, {20, 0, 10, 10}}, {{0, 0, 10, 10}, {20, 0, 10, 10}}},
      {"touching edges stay apart", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 10, 10}, {10, 0, 10, 10}}},
      {"overlapping become one", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
      {"what only their union reaches joins them; what it does not stays apart",
       {{0, 0, 10, 10}, {30, 8, 10, 10}, {8, 8, 10, 10}, {16, 0, 3, 3}},
       {{0, 0, 19, 18}, {30, 8, 10, 10}}},
      {"empty ones go", {{0, 0, 0, 10}, {1, 1, 2, 2}}, {{1, 1, 2, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(LayerAreas::Disjoint(c.rects), c.expected) << c.what;
}

}  // namespace
