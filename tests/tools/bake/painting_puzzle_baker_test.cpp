// The colour a painting-puzzle piece is baked in: the palette colour nearest the part's own, a pair of
// pieces may share one, a third takes the next nearest, and without a palette the part keeps its own.
#include <gtest/gtest.h>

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

}  // namespace
