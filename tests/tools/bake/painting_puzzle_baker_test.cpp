// The colour a painting-puzzle piece is baked in: the palette colour nearest the part's own, a pair of
// pieces may share one, a third takes the next nearest, and without a palette the part keeps its own.
// The board's lines show the drawing's ink as the child sees it, not the lines a later region covers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/bake/painting_puzzle_baker.h"

namespace {

using bake::PaintingPuzzleBaker;
using engine::Color32;

TEST(PaintingPuzzleBakerTest, APieceTakesTheNearestPaletteColourThatIsNotTakenTwice) {
  const Color32 red{230, 59, 46, 255}, orange{255, 159, 28, 255}, blue{59, 142, 232, 255};
  const std::vector<Color32> palette{red, orange, blue};
  const struct {
    const char* what;
    Color32 part;
    std::vector<Color32> used;
    Color32 expected;
  } cases[] = {
      {"a dark red part: red", {200, 40, 40, 255}, {}, red},
      {"a sky part: blue", {100, 180, 255, 255}, {red}, blue},
      {"red once already: a pair shares it", {200, 40, 40, 255}, {red}, red},
      {"red twice already: the next nearest", {200, 40, 40, 255}, {red, red}, orange},
      {"every colour twice: the nearest of all", {200, 40, 40, 255}, {red, red, orange, orange, blue, blue}, red},
      {"the part's alpha never carries over", {200, 40, 40, 10}, {}, red},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PaintingPuzzleBaker::PieceColour(c.part, palette, c.used), c.expected);
  }
  EXPECT_EQ(PaintingPuzzleBaker::PieceColour(orange, {}, {}), orange) << "no palette: the part's own colour";
}

TEST(PaintingPuzzleBakerTest, TheLinesHideAnOutlineThatALaterRegionCovers) {
  // A chimney drawn first, with a roof drawn over its lower half (outline included).
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64">
    <rect id="region-chimney" class="region" x="36" y="4" width="12" height="30" fill="#c0392b" stroke="#1d2330" stroke-width="4"/>
    <polygon id="region-roof" class="region" points="4,40 32,14 60,40" fill="#e67e22" stroke="#1d2330" stroke-width="4"/>
  </svg>)";
  std::string error;
  const auto lines = PaintingPuzzleBaker::Lines(svg, 64, error);
  ASSERT_TRUE(lines) << error;
  EXPECT_EQ(lines->At(42, 34).a, 0) << "the chimney's lower edge lies under the roof";
  EXPECT_EQ(lines->At(36, 30).a, 0) << "so do its sides below the roof line";
  EXPECT_EQ(lines->At(36, 8).a, 255) << "the chimney's side above the roof shows";
  EXPECT_GT(lines->At(18, 27).a, 200) << "the roof's own outline shows";
  EXPECT_EQ(lines->At(32, 34).a, 0) << "inside the roof";
  EXPECT_EQ(lines->At(2, 60).a, 0) << "outside the drawing";
  EXPECT_FALSE(PaintingPuzzleBaker::Lines("<svg", 64, error)) << "a broken drawing renders nothing";
}

}  // namespace
