// The painting overlay: the lines drawn above the child's colours show the ink as the drawing shows
// it (a line under a later region stays hidden) and ink every outline pixel of the zone map.
#include <gtest/gtest.h>

#include <string>

#include "tools/bake/painting_baker.h"
#include "tools/bake/svg_renderer.h"

namespace {

using bake::Image;

TEST(InkOverlayTest, ShowsTheInkTheDrawingShowsAndNotTheLinesItCovers) {
  // Region "back" is drawn first; "front" covers its right part, outline included.
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64">
    <rect id="region-back" class="region" x="8" y="8" width="32" height="32" fill="#ff0000" stroke="#1d2330" stroke-width="4"/>
    <rect id="region-front" class="region" x="24" y="16" width="32" height="40" fill="#00ff00" stroke="#1d2330" stroke-width="4"/>
  </svg>)";
  std::string error;
  const auto line = bake::SvgRenderer::Render(svg, {.css = ".region { fill: #ffffff; }", .canvas = 64}, error);
  ASSERT_TRUE(line) << error;
  const Image overlay = bake::PaintingBaker::InkOverlay(*line, Image());
  EXPECT_EQ(overlay.At(40, 30).a, 0) << "the back region's right edge lies under the front region";
  EXPECT_EQ(overlay.At(8, 20), (engine::Color32{0x1d, 0x23, 0x30, 255})) << "the back region's left edge, in ink";
  EXPECT_EQ(overlay.At(24, 36).a, 255) << "the front region's left edge shows over the back region";
  EXPECT_EQ(overlay.At(16, 20).a, 0) << "inside a region";
  EXPECT_EQ(overlay.At(2, 2).a, 0) << "outside the drawing";
}

TEST(InkOverlayTest, InksAsMuchAsThePixelShowsAndAllOfTheZoneMapsOutline) {
  struct Case {
    const char* what;
    engine::Color32 line, zone;
    int alpha, within;
  };
  const engine::Color32 zone{60, 140, 220, 255}, outline{0, 0, 0, 255};
  const Case cases[] = {
      {"half ink over a white region", {140, 143, 151, 255}, zone, 128, 6},
      {"an ink edge towards the outside keeps its alpha", {0x1d, 0x23, 0x30, 128}, {}, 128, 0},
      {"a light pixel the zone map calls outline, which the brush never reaches", {246, 246, 246, 255}, outline, 255, 0},
      {"a white region", {255, 255, 255, 255}, zone, 0, 0},
      {"outside the drawing", {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    Image line(1, 1, c.line), zones(1, 1, c.zone);
    EXPECT_NEAR(bake::PaintingBaker::InkOverlay(line, zones).At(0, 0).a, c.alpha, c.within) << c.what;
  }
}

}  // namespace
