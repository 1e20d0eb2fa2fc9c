// The bake's own rules, tested on its pieces: the jigsaw cut, the zone colours, reading a drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "tools/bake/jigsaw_cut.h"
#include "tools/bake/painting_baker.h"
#include "tools/bake/svg_drawing.h"

namespace {

using bake::Image;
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

// A child reads a jigsaw piece by its tabs: each is a bold round knob (about a quarter of the edge
// across) on a neck narrower than the knob, and the socket it fills is see-through in the other piece.
TEST(JigsawCutTest, TabsAreBoldKnobsOnANeckAndTheirSocketsAreTransparent) {
  const Image whole(JigsawCut::kCanvas, JigsawCut::kCanvas, {200, 120, 40, 255});
  struct HalfCut {
    int midX, midY, normalX, normalY;  // the middle of the half-cut and the direction across it
    JigsawCut::Piece before, after;    // the pieces on either side, `after` in the normal's direction
  };
  const HalfCut halfCuts[] = {
      {512, 256, 1, 0, JigsawCut::TopLeft, JigsawCut::TopRight},
      {512, 768, 1, 0, JigsawCut::BottomLeft, JigsawCut::BottomRight},
      {256, 512, 0, 1, JigsawCut::TopLeft, JigsawCut::BottomLeft},
      {768, 512, 0, 1, JigsawCut::TopRight, JigsawCut::BottomRight},
  };
  for (int level : {1, 2, 7}) {
    const JigsawCut cut(level);
    std::array<Image, 4> pieces;
    for (int p = 0; p < 4; ++p) pieces[std::size_t(p)] = cut.Cut(whole, JigsawCut::Piece(p));
    for (const HalfCut& h : halfCuts) {
      SCOPED_TRACE(testing::Message() << "level " << level << ", half-cut at " << h.midX << "," << h.midY);
      // Which way the tab points: the piece that owns the cut's middle reaches over it.
      const JigsawCut::Piece owner = cut.Owner(h.midX, h.midY);
      ASSERT_TRUE(owner == h.before || owner == h.after);
      const int dir = owner == h.before ? 1 : -1;
      const JigsawCut::Piece bitten = owner == h.before ? h.after : h.before;
      auto at = [&](int across, int along) {
        return std::array<int, 2>{h.midX + h.normalX * across * dir - h.normalY * along,
                                  h.midY + h.normalY * across * dir - h.normalX * along};
      };
      auto owned = [&](int across, int along) {
        const auto [x, y] = at(across, along);
        return cut.Owner(x, y) == owner;
      };
      // How far the tab reaches past the cut, and how wide it is at each depth.
      int reach = 0;
      while (owned(reach + 1, 0)) ++reach;
      auto width = [&](int across) {
        int w = 0;
        for (int along = -JigsawCut::kEdge / 2; along < JigsawCut::kEdge / 2; ++along) w += owned(across, along);
        return w;
      };
      int knob = 0, knobAt = 0;
      for (int across = 1; across <= reach; ++across)
        if (width(across) > knob) knob = width(across), knobAt = across;
      int neck = knob;
      for (int across = 1; across < knobAt; ++across) neck = std::min(neck, width(across));
      EXPECT_NEAR(double(knob) / JigsawCut::kEdge, 0.25, 0.03) << "the knob is a quarter of the edge across";
      EXPECT_LT(neck, knob * 3 / 4) << "the knob sits on a narrower neck";
      EXPECT_GE(reach, knob) << "the tab stands out by more than its knob's width";

      // The socket: inside the tab, the bitten piece is fully transparent; the tab itself is opaque.
      for (int across : {knobAt, knobAt + knob / 3, reach / 4}) {
        const auto [x, y] = at(across, 0);
        const auto [bx, by] = JigsawCut::Origin(bitten);
        const auto [ox, oy] = JigsawCut::Origin(owner);
        EXPECT_EQ(pieces[std::size_t(bitten)].At(x - bx, y - by).a, 0) << "socket pixel " << x << "," << y;
        EXPECT_EQ(pieces[std::size_t(owner)].At(x - ox, y - oy).a, 255) << "tab pixel " << x << "," << y;
      }
    }
  }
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
