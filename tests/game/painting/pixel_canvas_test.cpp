// The canvas and the touch mapping: the blended write, the paintable area (row and column 0 are not),
// the kept count of nearly white pixels against a full recount, and screen points mapped into canvas
// pixels under a pivot, a scaled parent and a rotated parent.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/random.h"
#include "game/painting/pixel_data.h"
#include "game/painting/touch_position_processor.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Color32;
using engine::Vec2;
using painting::PixelData;
using painting::TouchPositionProcessor;

// Gives each test a scene of its own to hold the canvases it paints on.
class PixelCanvasTest : public testing_support::EngineFixture {
 protected:
  // Every call adds a new object to the scene and returns the component living there, so a loop
  // can ask for a fresh fill each time without earlier writes showing through.
  PixelData& Canvas(int w, int h, Color32 fill) {
    auto& data = scene.CreateObject("Canvas").AddComponent<PixelData>();
    data.SetupTexture(std::make_shared<engine::Texture>(w, h, fill));
    return data;
  }
};

TEST_F(PixelCanvasTest, BlendedWriteRoundsDownAndMakesThePixelOpaque) {
  struct Case {
    Color32 old, brush, expected;
  };
  // Division drops the fraction: black at alpha 1 over 100 is 100 * 254 / 255 = 99.6 and must give
  // 99. The result's alpha is 255 in every row, even where brush and canvas were both clear.
  const Case cases[] = {
      {{255, 255, 255, 255}, {255, 0, 0, 128}, {255, 127, 127, 255}},  // 255 - 255 * 128 / 255
      {{255, 255, 255, 255}, {10, 20, 30, 255}, {10, 20, 30, 255}},    // opaque replaces
      {{40, 50, 60, 0}, {200, 100, 0, 0}, {40, 50, 60, 255}},          // alpha 0 keeps the colour, not the clearness
      {{0, 0, 0, 0}, {255, 255, 255, 64}, {64, 64, 64, 255}},
      {{100, 100, 100, 255}, {0, 0, 0, 1}, {99, 99, 99, 255}},
  };
  for (const Case& c : cases) {
    PixelData& data = Canvas(4, 4, c.old);
    data.SetPixel(2, 1, c.brush);
    // Read back at once, before the canvas is published.
    EXPECT_EQ(data.GetPixel(2, 1), c.expected) << int(c.brush.r) << "," << int(c.brush.a);
    // Column 2 of row 1 on a canvas 4 wide is index 2 + 1 * 4 = 6.
    EXPECT_EQ(data.GetPixel(6), c.expected) << "index x + y * width";
    EXPECT_EQ(data.GetPixel(1, 1), c.old) << "its neighbour is untouched";
  }
}

TEST_F(PixelCanvasTest, RowAndColumnZeroAreOutsideTheCanvas) {
  PixelData& data = Canvas(10, 8, {});
  struct Case {
    int x, y;
    bool inside;
  };
  // On this 10 x 8 canvas the accepted columns are 1 to 9 and the accepted rows 1 to 7, so the
  // first and last accepted pixels are tested beside their rejected neighbours.
  for (Case c : {Case{0, 0, false}, Case{0, 4, false}, Case{4, 0, false}, Case{1, 1, true}, Case{9, 7, true},
                 Case{10, 7, false}, Case{9, 8, false}, Case{-1, 3, false}})
    EXPECT_EQ(data.IsPositionInTexture(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST_F(PixelCanvasTest, KeptWhiteCountAlwaysEqualsAFullRecount) {
  PixelData& data = Canvas(40, 30, {255, 255, 255, 255});
  EXPECT_EQ(data.NearWhiteCount(), 1200);
  // The fixed seed makes every run write the same sequence, so a failure at write i can be
  // repeated.
  engine::Random::InitState(7);
  for (int i = 0; i < 4000; ++i) {
    // These draws rely on an exclusive upper bound: 1200 would be one past the last index, and 256
    // would wrap to 0 in a std::uint8_t.
    const int index = engine::Random::Range(0, 1200);
    // Light tints around the threshold, erasing white and soft edges: every kind of crossing.
    const auto level = std::uint8_t(engine::Random::Range(230, 256));
    const auto alpha = std::uint8_t(engine::Random::Range(0, 256));
    data.SetPixel(index, {level, std::uint8_t(engine::Random::Range(235, 256)), level, alpha});
    // The count is carried from write to write, so an error stays in it and a sparse check still
    // finds it. A recount visits the whole canvas, which is why it is not done after each of the
    // 4000 writes.
    if (i % 500 == 0) {
      ASSERT_EQ(data.NearWhiteCount(), data.RecountNearWhite()) << "after write " << i;
    }
  }
  EXPECT_EQ(data.NearWhiteCount(), data.RecountNearWhite());
  // The patch must hold width * height colours, here 4 * 3 = 12.
  std::vector<Color32> patch(12, {255, 255, 255, 255});
  data.WriteRegion(5, 5, 4, 3, patch);
  EXPECT_EQ(data.NearWhiteCount(), data.RecountNearWhite()) << "after a region is written back";
  // Stamps keep it too: soft discs of near-threshold tints, over the canvas's edges as well.
  const engine::BrushStamp disc = engine::BrushStamp::Disc(9, 0.6f);
  for (int i = 0; i < 60; ++i) {
    const auto level = std::uint8_t(engine::Random::Range(225, 256));
    data.Stamp(disc, engine::Random::Range(-4, 45), engine::Random::Range(-4, 35), {level, level, 255, 255}, nullptr);
    ASSERT_EQ(data.NearWhiteCount(), data.RecountNearWhite()) << "after stamp " << i;
  }
  // And a stroke frame's path of overlapping stamps, written in one pass.
  for (int i = 0; i < 30; ++i) {
    std::vector<engine::StampCentre> path;
    const int x0 = engine::Random::Range(-4, 45), y0 = engine::Random::Range(-4, 35);
    // The factor is drawn again for each k, so a centre lies up to 2 * k columns from x0 (38 at k
    // = 19) while y advances one row a stamp. The path starts dense and grows ragged.
    for (int k = 0; k < 20; ++k) path.push_back({x0 + k * engine::Random::Range(-2, 3), y0 + k});
    const auto level = std::uint8_t(engine::Random::Range(225, 256));
    data.StampPath(disc, path, {255, level, level, 255}, nullptr);
    ASSERT_EQ(data.NearWhiteCount(), data.RecountNearWhite()) << "after path " << i;
  }
}

// Compares the integer test with the float formula over all 256 * 256 * 256 colours. ASSERT rather
// than EXPECT ends the run at the first mismatch instead of printing millions.
TEST(PixelNearWhiteTest, WholeNumberTestMatchesTheLuminanceForEveryColour) {
  for (int r = 0; r < 256; ++r)
    for (int g = 0; g < 256; ++g)
      for (int b = 0; b < 256; ++b) {
        // The weights add up to 1, so a grey's luminance is its own level. The comparison is
        // strict: a colour exactly on the threshold is not nearly white.
        const bool bright = 0.2126f * r + 0.7152f * g + 0.0722f * b > PixelData::kNearWhiteLuminance;
        ASSERT_EQ(PixelData::IsNearWhite({std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), 255}), bright) << r << "," << g << "," << b;
      }
}

TEST_F(PixelCanvasTest, ApplyPublishesOnlyTheRectangleWritten) {
  PixelData& data = Canvas(16, 16, {});
  // Takes whatever rectangle the set-up left pending, so the one read at the end covers the two
  // writes alone.
  data.Texture()->TakeUploadRect();
  const auto version = data.Texture()->Version();
  data.ApplyTexture();
  EXPECT_EQ(data.Texture()->Version(), version) << "nothing written, nothing published";
  data.SetPixel(3, 5, {1, 2, 3, 255});
  data.SetPixel(9, 7, {1, 2, 3, 255});
  data.ApplyTexture();
  // One rectangle spans both writes: columns 3 to 9 are 7 wide and rows 5 to 7 are 3 high,
  // unwritten pixels between them included.
  EXPECT_EQ(data.Texture()->TakeUploadRect(), (engine::PixelRect{3, 5, 7, 3}));
}

// The element hangs under a holder so that tests can scale and turn the parent while the element's
// own values stay as they are. Two layout units make one canvas pixel.
class TouchMappingTest : public testing_support::EngineFixture {
 protected:
  // An element of 800 x 600 units (pivot at its centre) showing a 400 x 300 canvas.
  TouchMappingTest() {
    holder = &scene.CreateObject("Holder");
    holder->Rect().anchorMin = holder->Rect().anchorMax = {0.5f, 0.5f};
    element = &holder->CreateChild("Element");
    element->Rect().anchorMin = element->Rect().anchorMax = {0.5f, 0.5f};
    element->Rect().sizeDelta = {800, 600};
    canvas = &element->AddComponent<PixelData>();
    canvas->SetupTexture(std::make_shared<engine::Texture>(400, 300));
  }
  // Sends a point of the element out to the screen and lets the processor bring it back as a
  // canvas position. The holder's scale and rotation must be set before the call, since both
  // directions depend on them.
  Vec2 Map(Vec2 local) {
    TouchPositionProcessor touch(canvas, element);
    touch.ProcessTouch(element->Rect().LocalToScreen(local));
    return touch.PositionInTexture;
  }
  engine::SceneObject* holder = nullptr;
  engine::SceneObject* element = nullptr;
  PixelData* canvas = nullptr;
};

TEST_F(TouchMappingTest, CornersAndPivotMapToCanvasPixelsUnderScaleAndRotation) {
  struct Case {
    const char* what;
    float parentScale, parentRotation;
  };
  // The expected pixels are the same in every case, because whatever the parent does to the screen
  // point the mapping has to undo.
  for (Case c : {Case{"plain", 1, 0}, Case{"parent scaled by 0.5", 0.5f, 0}, Case{"parent turned 90 degrees", 1, 90},
                 Case{"scaled and turned", 1.7f, -30}}) {
    holder->Rect().localScale = {c.parentScale, c.parentScale, 1};
    holder->Rect().localEulerAngles = {0, 0, c.parentRotation};
    const Vec2 pivot = Map({0, 0});
    EXPECT_NEAR(pivot.x, 200, 1e-2) << c.what;
    EXPECT_NEAR(pivot.y, 150, 1e-2) << c.what;
    const Vec2 corner = Map({-400, -300});
    EXPECT_NEAR(corner.x, 0, 1e-2) << c.what;
    EXPECT_NEAR(corner.y, 0, 1e-2) << c.what;
    // Shifted by half the size and halved, (398 + 400) / 2 = 399 and (298 + 300) / 2 = 299.
    const Vec2 top = Map({398, 298});
    EXPECT_NEAR(top.x, 399, 1e-2) << c.what;
    EXPECT_NEAR(top.y, 299, 1e-2) << c.what;
  }
}

TEST_F(TouchMappingTest, TheCornerAndJustLeftOfTheElementAreOutside) {
  TouchPositionProcessor touch(canvas, element);
  touch.ProcessTouch(element->Rect().LocalToScreen({-400, -300}));
  EXPECT_FALSE(touch.IsTouchInTexture()) << "the bottom-left corner maps to (0, 0)";

  // One unit left of the edge is (-401 + 400) / 2 = -0.5. Truncation towards zero makes that
  // column 0, so the touch is refused only because column 0 is itself outside.
  touch.ProcessTouch(element->Rect().LocalToScreen({-401, 0}));
  EXPECT_GT(touch.PositionInTexture.x, -1);
  EXPECT_LT(touch.PositionInTexture.x, 0);
  EXPECT_FALSE(touch.IsTouchInTexture()) << "truncates to column 0";

  // This maps to (399.5, 299.5), which truncates to the last pixel, (399, 299).
  touch.ProcessTouch(element->Rect().LocalToScreen({399, 299}));
  EXPECT_TRUE(touch.IsTouchInTexture()) << "the last column and row are inside";
}

}  // namespace
