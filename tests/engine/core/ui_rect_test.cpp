/*
 * Checks how anchors, pivot, size, scale and rotation place a rectangle on the screen, and that
 * screen points map back into it. The fixture fixes the screen at 1000 x 500, so the expected
 * numbers can be worked out by hand from its centre, (500, 250).
 */
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

class UiRectTest : public testing_support::EngineFixture {
 protected:
  UiRectTest() { engine.SetScreenSize({1000, 500}); }
};

void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST_F(UiRectTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
  SceneObject& root = scene.CreateObject("root");
  root.Rect().Stretch();  // the whole screen
  SceneObject& panel = root.CreateChild("panel");
  auto& r = panel.Rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 0};  // stretched along the bottom edge
  r.sizeDelta = {-100, 80};
  r.pivot = {0.5f, 0};
  r.anchoredPosition = {0, 20};
  // The anchor span of 1000 x 0 plus the size delta gives 900 x 80. The pivot sits at x = 500, so
  // the left edge is 500 - 450 = 50.
  ExpectNear(r.Size(), {900, 80});
  auto c = r.WorldCorners();
  ExpectNear(c[0], {50, 20});
  ExpectNear(c[2], {950, 100});
  ExpectNear(r.Position().xy(), {500, 20});
}

TEST_F(UiRectTest, ScreenToLocalUndoesParentScaleAndRotation) {
  SceneObject& root = scene.CreateObject("root");
  root.Rect().anchoredPosition = {100, 50};
  root.Rect().localScale = {2, 2, 1};
  root.Rect().localEulerAngles = {0, 0, 90};
  SceneObject& piece = root.CreateChild("piece");
  piece.Rect().anchoredPosition = {10, 0};
  piece.Rect().localScale = {3, 3, 1};
  // The piece's pivot: root centre (600, 300) + rotated, scaled (10, 0) = (600, 320).
  ExpectNear(piece.Rect().Position().xy(), {600, 320});
  ExpectNear(piece.Rect().ScreenToLocal({600, 320}), {0, 0});
  // The edge lies 300 from the pivot: 50 local units times the piece's scale 3 and the parent's 2.
  EXPECT_TRUE(piece.Rect().ContainsScreenPoint({600 + 299, 320}));
  EXPECT_FALSE(piece.Rect().ContainsScreenPoint({600 + 301, 320}));
  ExpectNear(piece.Rect().LocalToScreen(piece.Rect().ScreenToLocal({123, 456})), {123, 456});
}

TEST_F(UiRectTest, SettingWorldPositionMovesThePivotThere) {
  SceneObject& root = scene.CreateObject("root");
  root.Rect().localScale = {0.5f, 0.5f, 1};
  SceneObject& item = root.CreateChild("item");
  item.Rect().SetPosition({700, 100, 0});
  ExpectNear(item.Rect().Position().xy(), {700, 100});
  // Measured in parent units from the screen centre: (700 - 500) / 0.5 = 400 and (100 - 250) / 0.5
  // = -300.
  ExpectNear(item.Rect().anchoredPosition, {400, -300});
}

TEST_F(UiRectTest, ZeroScaleContainsNothing) {
  SceneObject& o = scene.CreateObject("o");
  o.Rect().localScale = {0, 0, 1};
  // The point is the pivot itself, yet a zero scale cannot be inverted to give a local point.
  EXPECT_FALSE(o.Rect().ContainsScreenPoint({500, 250}));
}

}  // namespace
