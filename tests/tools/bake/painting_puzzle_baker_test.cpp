// The colour a painting-puzzle piece is baked in: the palette colour nearest the part's own, a pair of
// pieces may share one, a third takes the next nearest, and without a palette the part keeps its own.
// The board's lines show the drawing's ink as the child sees it, not the lines a later region covers.
// Each piece keeps only what shows of its part, so no pixel belongs to two pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/bake/painting_puzzle_baker.h"
#include "tools/bake/svg_renderer.h"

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

TEST(PaintingPuzzleBakerTest, APieceKeepsOnlyWhatShowsOfItsPartTheFrontPieceTakesTheSeam) {
  // A wall with a roof over its top and a door in front of it, as back-to-front parts.
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64">
    <g id="part-wall"><rect class="region" x="10" y="20" width="44" height="40"/></g>
    <g id="part-roof"><polygon class="region" points="4,30 32,6 60,30"/></g>
    <g id="part-door"><rect class="region" x="26.3" y="40" width="12" height="20"/></g>
  </svg>)";
  const std::vector<Color32> colours{{230, 200, 120, 255}, {230, 90, 80, 255}, {110, 180, 90, 255}};
  const char* parts[] = {"#part-wall", "#part-roof", "#part-door"};
  std::vector<bake::Image> pieces, drawn;
  std::string error;
  for (int i = 0; i < 3; ++i) {
    auto soft = bake::SvgRenderer::Render(svg, {.canvas = 64, .layer = parts[i]}, error);
    auto hard = bake::SvgRenderer::Render(svg, {.css = "* { shape-rendering: crispEdges; }", .canvas = 64, .layer = parts[i]}, error);
    ASSERT_TRUE(soft && hard) << error;
    for (Color32& p : soft->pixels) p = p.a ? Color32{colours[i].r, colours[i].g, colours[i].b, p.a} : Color32{};
    pieces.push_back(*soft);
    drawn.push_back(*hard);
  }
  const std::vector<bake::Image> whole = pieces;
  PaintingPuzzleBaker::KeepVisible(pieces, drawn, colours);

  int shared = 0, lost = 0;
  for (std::size_t p = 0; p < pieces[0].pixels.size(); ++p) {
    int covering = 0;
    for (const bake::Image& piece : pieces) covering += piece.pixels[p].a > 0;
    shared += covering > 1;
    bool before = false;
    for (const bake::Image& piece : whole) before = before || piece.pixels[p].a > 0;
    lost += before && covering == 0;
  }
  EXPECT_EQ(shared, 0) << "pixels under two pieces";
  EXPECT_EQ(lost, 0) << "pixels of the drawing that no piece keeps";
  EXPECT_EQ(pieces[0].At(20, 50).a, 255) << "the wall beside the door";
  EXPECT_EQ(pieces[0].At(32, 50).a, 0) << "the wall behind the door";
  EXPECT_EQ(pieces[0].At(15, 24).a, 0) << "the wall under the roof";
  EXPECT_EQ(pieces[1].At(15, 24).a, 255) << "the roof over the wall";
  EXPECT_EQ(pieces[2].At(32, 50), colours[2]) << "the door, whole";
  // Edge pixels the door's soft edge shares with the wall: the part drawn there takes the pixel whole,
  // in its own colour, so no fainter seam shows.
  for (int y = 41; y < 59; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(pieces[2].At(26, y), colours[2]) << "mostly door";
    EXPECT_EQ(pieces[0].At(26, y).a, 0);
    EXPECT_EQ(pieces[0].At(38, y), colours[0]) << "mostly wall";
    EXPECT_EQ(pieces[2].At(38, y).a, 0);
  }
}

}  // namespace
