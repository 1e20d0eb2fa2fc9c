// The geometry the games rely on, under the canvas scaler: layout units, pixels and touches.
#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

// Checks positions and sizes after layout against numbers worked out by hand. The tests build a
// small tree under a fresh canvas, set sizes, rotations or layout components, and call Step before
// reading anything back, since the expected values describe the tree after a frame has run. Sizes
// are set in layout units, while world positions and corners come back in pixels; the canvas scale
// joins the two. The first two tests simulate a device before building the canvas, because its
// screen size decides that scale.
class GeometryTest : public testing_support::UiFixture {
 protected:
  SceneObject& MakeCanvas() {
    SceneObject& c = scene.CreateObject("Canvas");
    c.AddComponent<engine::Canvas>();
    return c;
  }
};

TEST_F(GeometryTest, CanvasScaleFactorMatchesTheHeight) {
  // The scale is the screen height over 1080, so the layout height stays 1080 and only the width
  // varies: 2048 x 1536 gives 1.42 and a width of 2048 / 1.42 = 1440 units.
  struct Case {
    const char* device;
    float scale;
    Vec2 layoutSize;
  } cases[] = {{"phone", 1.0f, {2340, 1080}}, {"tablet", 1536.0f / 1080, {2048 * 1080.0f / 1536, 1080}},
               {"iPhoneX", 1125.0f / 1080, {2436 * 1080.0f / 1125, 1080}}};
  for (const Case& c : cases) {
    ASSERT_TRUE(engine::Screen::SimulateDevice(c.device));
    SceneObject& canvas = MakeCanvas();
    Step();
    auto* scaler = canvas.GetComponent<engine::Canvas>();
    EXPECT_FLOAT_EQ(scaler->ScaleFactor(), c.scale) << c.device;
    EXPECT_NEAR(canvas.Rect().Size().x, c.layoutSize.x, 0.01f) << c.device;
    EXPECT_NEAR(canvas.Rect().Size().y, c.layoutSize.y, 0.01f) << c.device;
    auto corners = canvas.Rect().WorldCorners();
    EXPECT_NEAR(corners[2].x, float(engine::Screen::Width()), 0.01f) << "the canvas covers the screen";
    EXPECT_NEAR(corners[2].y, float(engine::Screen::Height()), 0.01f);
    EXPECT_EQ(ui.Device().OutputSize(), engine::Screen::Size()) << "the renderer draws at the device's size";
    // No Step runs between adding this canvas and reading its scale, so the value must be right at
    // once.
    auto& nested = canvas.CreateChild("Popup").AddComponent<engine::Canvas>();
    EXPECT_FLOAT_EQ(nested.ScaleFactor(), c.scale) << "a nested canvas keeps its root's scale";
    canvas.Destroy();
    Step();
  }
}

TEST_F(GeometryTest, ATouchAtTheElementsPivotMapsToItsCentreWhateverItsScale) {
  ASSERT_TRUE(engine::Screen::SimulateDevice("tablet"));  // canvas scale 1.42
  SceneObject& canvas = MakeCanvas();
  SceneObject& board = canvas.CreateChild("Board");
  // Equal x and y factors matter: an uneven scale here would skew the turned piece below, and its
  // width on screen would no longer be a plain product of scales.
  board.Rect().localScale = {0.7f, 0.7f, 1};
  board.Rect().localEulerAngles = {0, 0, 30};
  board.Rect().anchoredPosition = {120, -80};
  for (float scale : {0.25f, 1.0f, 1.8f}) {
    SceneObject& piece = board.CreateChild("Piece");
    piece.Rect().sizeDelta = {300, 160};
    piece.Rect().anchoredPosition = {40, 60};
    piece.Rect().localScale = {scale, scale, 1};
    piece.Rect().localEulerAngles = {0, 0, -75};
    Step();
    Vec2 touch = piece.Rect().Position().xy();
    Vec2 local = piece.Rect().ScreenToLocal(touch);
    EXPECT_NEAR(local.x, 0, 1e-3f) << scale;
    EXPECT_NEAR(local.y, 0, 1e-3f) << scale;
    EXPECT_TRUE(piece.Rect().ContainsScreenPoint(touch));
    // A corner in pixels and back.
    auto corners = piece.Rect().WorldCorners();
    Vec2 back = piece.Rect().ScreenToLocal(corners[2]);
    // Half of 300 x 160, whatever the scale, because local coordinates are measured before the
    // piece's own scale applies.
    EXPECT_NEAR(back.x, 150, 1e-2f);
    EXPECT_NEAR(back.y, 80, 1e-2f);
    // The size on screen is the layout size times every scale on the way up.
    float expected = 300 * scale * 0.7f * (1536.0f / 1080);
    // Corners 1 and 2 bound the piece's width, and turning does not change a length. At scale 1
    // this is 300 * 0.7 * 1.42 = 298.7 pixels.
    EXPECT_NEAR(Vec2::Distance(corners[1], corners[2]), expected, 0.05f) << scale;
    piece.Destroy();
  }
}

TEST_F(GeometryTest, HorizontalAndVerticalGroupsShareTheSpace) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& row = canvas.CreateChild("Row");
  row.Rect().sizeDelta = {600, 100};
  auto& h = row.AddComponent<engine::HorizontalLayoutGroup>();
  h.spacing = 30;
  h.padding = {.left = 10, .right = 20};
  h.childControlWidth = h.childControlHeight = true;
  SceneObject* cells[3];
  for (auto& c : cells) c = &row.CreateChild("Cell");
  Step();
  // (600 - 10 - 20 - 2 * 30) / 3 = 170 each, from x = 10.
  for (int i = 0; i < 3; ++i) {
    auto r = cells[i]->Rect().LocalRect();
    // Adds the cell's lower-left corner to its pivot position, then measures from the row's left
    // edge. The second cell, with centred pivots: -5 - 85 + 300 = 210.
    Vec2 min = cells[i]->Rect().LocalPosition().xy() + r.Min() - row.Rect().LocalRect().Min();
    EXPECT_NEAR(min.x, 10 + i * 200, 1e-3f);
    EXPECT_NEAR(r.width, 170, 1e-3f);
    EXPECT_NEAR(r.height, 100, 1e-3f);
  }

  SceneObject& column = canvas.CreateChild("Column");
  column.Rect().sizeDelta = {100, 500};
  auto& v = column.AddComponent<engine::VerticalLayoutGroup>();
  v.spacing = 10;
  // Keeps the spare 350 units (500 - 100 - 10 - 40) above the block instead of sharing them out
  // between the children.
  v.childForceExpandHeight = false;
  v.childAlignment = engine::Alignment::LowerCenter;
  SceneObject& a = column.CreateChild("A");
  a.Rect().sizeDelta = {50, 100};
  SceneObject& b = column.CreateChild("B");
  b.Rect().sizeDelta = {50, 40};
  Step();
  // Laid top to bottom, the block of 150 sits at the bottom: A spans 40..140 from the bottom, B 0..40.
  auto bottomOf = [&](SceneObject& o) {
    return o.Rect().LocalPosition().y + o.Rect().LocalRect().y - column.Rect().LocalRect().y;
  };
  // B's height of 40 plus the spacing of 10.
  EXPECT_NEAR(bottomOf(a), 50, 1e-3f);
  EXPECT_NEAR(bottomOf(b), 0, 1e-3f);
  EXPECT_NEAR(a.Rect().LocalPosition().x, 0, 1e-3f) << "centred across";
}

TEST_F(GeometryTest, AspectRatioFitterFitsOrCoversTheParent) {
  SceneObject& canvas = MakeCanvas();  // 1920 x 1080
  SceneObject& fit = canvas.CreateChild("Fit");
  auto& f = fit.AddComponent<engine::AspectRatioFitter>();
  f.aspectMode = engine::AspectRatioFitter::AspectMode::FitInParent;
  f.aspectRatio = 1;
  SceneObject& cover = canvas.CreateChild("Cover");
  auto& c = cover.AddComponent<engine::AspectRatioFitter>();
  c.aspectMode = engine::AspectRatioFitter::AspectMode::EnvelopeParent;
  c.aspectRatio = 1;
  Step();
  // A square inside 1920 x 1080 is limited by the shorter side; one that covers it needs the
  // longer side and overhangs by 420 above and below.
  EXPECT_EQ(fit.Rect().Size(), (Vec2{1080, 1080}));
  EXPECT_EQ(cover.Rect().Size(), (Vec2{1920, 1920}));
  EXPECT_EQ(fit.Rect().Position().xy(), (Vec2{960, 540}));
}

}  // namespace
