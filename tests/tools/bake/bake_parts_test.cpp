// The bake's own rules, tested on its pieces: the jigsaw cut, the zone colours, reading a drawing.
#include <gtest/gtest.h>

#include <set>

#include "tools/bake/jigsaw_cut.h"
#include "tools/bake/painting_baker.h"
#include "tools/bake/svg_drawing.h"

namespace {

using bake::JigsawCut;

TEST(JigsawCutTest, EveryLevelsTabsInterlockAroundTheFourQuarters) {
  for (int level = 1; level <= 8; ++level) {
    SCOPED_TRACE(level);
    const JigsawCut cut(level);
    // Far from the cuts every pixel belongs to its own quarter.
    EXPECT_EQ(cut.Owner(100, 100), JigsawCut::TopLeft);
    EXPECT_EQ(cut.Owner(900, 100), JigsawCut::TopRight);
    EXPECT_EQ(cut.Owner(100, 900), JigsawCut::BottomLeft);
    EXPECT_EQ(cut.Owner(900, 900), JigsawCut::BottomRight);
    // On each half-cut, next to its middle, one side reaches into the other: a tab and a blank.
    const std::pair<std::array<int, 4>, std::array<JigsawCut::Piece, 2>> halfCuts[] = {
        {{500, 256, 524, 256}, {JigsawCut::TopLeft, JigsawCut::TopRight}},
        {{500, 768, 524, 768}, {JigsawCut::BottomLeft, JigsawCut::BottomRight}},
        {{256, 500, 256, 524}, {JigsawCut::TopLeft, JigsawCut::BottomLeft}},
        {{768, 500, 768, 524}, {JigsawCut::TopRight, JigsawCut::BottomRight}},
    };
    for (const auto& [p, pieces] : halfCuts) {
      const auto a = cut.Owner(p[0], p[1]), b = cut.Owner(p[2], p[3]);
      EXPECT_EQ(a, b) << "the tab covers both sides of the cut";
      EXPECT_TRUE(a == pieces[0] || a == pieces[1]);
    }
    // Every pixel a piece owns lies inside its picture's rectangle.
    for (int y = 0; y < JigsawCut::kCanvas; y += 3)
      for (int x = 0; x < JigsawCut::kCanvas; x += 3) {
        const auto piece = cut.Owner(x, y);
        const auto [ox, oy] = JigsawCut::Origin(piece);
        ASSERT_TRUE(x >= ox && y >= oy && x < ox + JigsawCut::kPieceSize && y < oy + JigsawCut::kPieceSize)
            << x << "," << y;
      }
  }
  std::set<std::array<JigsawCut::Piece, 4>> patterns;
  for (int level = 1; level <= 16; ++level) {
    const JigsawCut cut(level);
    patterns.insert({cut.Owner(530, 256), cut.Owner(530, 768), cut.Owner(256, 530), cut.Owner(768, 530)});
  }
  EXPECT_GE(patterns.size(), 8u) << "levels differ in their tabs";
}

TEST(ZoneColoursTest, ZonesStayApartForThePaintersTolerance) {
  const auto zones = bake::PaintingBaker::ZoneColours(bake::PaintingBaker::MaxRegions());
  ASSERT_GE(zones.size(), 14u) << "a drawing may have up to 14 regions";
  for (std::size_t i = 0; i < zones.size(); ++i) {
    EXPECT_EQ(zones[i].a, 255);
    EXPECT_FALSE(zones[i].r == 0 && zones[i].g == 0 && zones[i].b == 0) << "black is the outline colour";
    for (std::size_t j = i + 1; j < zones.size(); ++j)
      EXPECT_TRUE(std::abs(zones[i].r - zones[j].r) > 34 || std::abs(zones[i].g - zones[j].g) > 34 ||
                  std::abs(zones[i].b - zones[j].b) > 34)
          << i << " and " << j;
  }
  EXPECT_EQ(bake::PaintingBaker::ZoneColours(3).size(), 3u);
}

TEST(SvgDrawingTest, ReadsTitlePaletteRegionsAndParts) {
  std::string error;
  auto d = bake::SvgDrawing::Read(std::filesystem::path(PLAYROOM_SOURCE_DIR) / "tests/tools/bake/fixtures/pictures/snowman.svg", error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->name, "snowman");
  EXPECT_EQ(d->title, "Snowman");
  EXPECT_EQ(d->palette.size(), 6u);
  EXPECT_EQ(d->parts, (std::vector<std::string>{"part-body", "part-head"}));
  ASSERT_EQ(d->regions.size(), 4u);
  EXPECT_EQ(d->regions[1].id, "region-button");
  EXPECT_EQ(d->regions[1].part, 0);
  EXPECT_EQ(d->regions[3].part, 1);
  EXPECT_EQ(d->regions[3].fill, (engine::Color32{0xff, 0x9f, 0x1c, 255}));
  // The fixture is smaller than the library asks for: the author hears of it.
  EXPECT_EQ(d->warnings, (std::vector<std::string>{"2 parts (3 to 6 expected)", "4 regions (6 to 14 expected)"}));

  EXPECT_FALSE(bake::SvgDrawing::Read("/nonexistent/owl.svg", error));
  EXPECT_NE(error.find("/nonexistent/owl.svg"), std::string::npos);
}

}  // namespace
