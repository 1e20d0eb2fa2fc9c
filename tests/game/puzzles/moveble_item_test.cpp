// The draggable item base: the on-screen clamp of a drag, the put distance, the bound markers per device
// class and the clamp between them.
#include "game/puzzles/moveble_item.h"

#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "game/puzzles/abstract_game_board.h"
#include "game/shell/device_controller.h"
#include "game/ui/metrics/screen_metrics.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Vec2;
using puzzles::MovebleItem;

// Checks how a draggable item is kept in bounds, through a bare subclass of the item base. The
// clamp cases call a static function with plain numbers after setting the safe area and the canvas
// factor. The marker tests build a small scene in which the item's first frame places two markers
// around a bounds rectangle, and later clamps read those markers. Screen size, safe area and
// canvas factor are global state, so the order of setting them matters.
class Item : public MovebleItem {};

struct ClampCase {
  const char* name;
  Vec2 pos;
  Vec2 size;
  Vec2 pivot;
  Vec2 scale;
  // Multiplies the margins together with `scale`: 200 wide, pivot 0.5, scale 1 and factor 2 give a
  // margin of 200 instead of 100.
  float factor;
  Vec2 expected;
};

class ClampTest : public testing_support::UiFixture, public ::testing::WithParamInterface<ClampCase> {
 protected:
  // The factor is static and outlives the test, so it goes back to 1 here; otherwise the value 2
  // of one case would leak into later tests.
  ~ClampTest() override { ui::ScreenMetrics::MainCanvasScaleFactor = 1; }
};

TEST_P(ClampTest, KeepsTheItemInsideTheSafeSidesAndTopAndTheScreenBottom) {
  const ClampCase& c = GetParam();
  // Safe area: x 100..1800, y 50..1050 of a 1920 x 1080 screen.
  engine::Screen::SetSafeArea(engine::Rect{100, 50, 1700, 1000});
  ui::ScreenMetrics::MainCanvasScaleFactor = c.factor;
  const Vec2 got = MovebleItem::GetCurrentPosInMainRegion(c.pos, c.size.x, c.size.y, c.pivot.x, c.pivot.y, c.scale);
  EXPECT_FLOAT_EQ(got.x, c.expected.x);
  EXPECT_FLOAT_EQ(got.y, c.expected.y);
}

// The margin on each side is size * pivot share * scale * factor. "Left" gives 100 + 200 * 0.5 =
// 200 and "Right" 1800 - 100 = 1700. The bottom counts from 0, not from the safe area's 50, hence
// 50 rather than 100. An item 2000 wide cannot satisfy both sides (at least 1100, at most 800),
// and the right limit wins with 800. The case names become test names, so they must be unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClampTest,
    ::testing::Values(ClampCase{"Left", {0, 500}, {200, 100}, {0.5f, 0.5f}, {1, 1}, 1, {200, 500}},
                      ClampCase{"Right", {5000, 500}, {200, 100}, {0.5f, 0.5f}, {1, 1}, 1, {1700, 500}},
                      ClampCase{"Top", {900, 5000}, {200, 100}, {0.5f, 0.5f}, {1, 1}, 1, {900, 1000}},
                      ClampCase{"BottomIsTheScreenEdge", {900, -100}, {200, 100}, {0.5f, 0.5f}, {1, 1}, 1, {900, 50}},
                      ClampCase{"Inside", {900, 500}, {200, 100}, {0.5f, 0.5f}, {1, 1}, 1, {900, 500}},
                      ClampCase{"PivotAtLowerLeft", {0, -100}, {200, 100}, {0, 0}, {1, 1}, 1, {100, 0}},
                      ClampCase{"PivotAtUpperRight", {0, 5000}, {200, 100}, {1, 1}, {1, 1}, 1, {300, 1050}},
                      ClampCase{"HalfScaleHalvesTheMargin", {0, -100}, {200, 100}, {0.5f, 0.5f}, {0.5f, 0.5f}, 1, {150, 25}},
                      ClampCase{"LayerFactorMultipliesIt", {0, -100}, {200, 100}, {0.5f, 0.5f}, {1, 1}, 2, {300, 100}},
                      ClampCase{"WiderThanTheRegionKeepsItsRightEdge", {900, 500}, {2000, 100}, {0.5f, 0.5f}, {1, 1}, 1,
                                {800, 500}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PutDistance, SixtyUnitsApartIsPutRightJustBeyondIsNot) {
  using puzzles::AbstractGameBoard;
  EXPECT_TRUE(AbstractGameBoard::IsPuzzlePutRight({10, 20}, {10, 20}));
  EXPECT_TRUE(AbstractGameBoard::IsPuzzlePutRight({0, 0}, {60, 0}));
  // The distance is straight-line, not per axis: 36 and 48 make exactly 60, and the limit itself
  // still counts.
  EXPECT_TRUE(AbstractGameBoard::IsPuzzlePutRight({0, 0}, {-36, 48}));
  EXPECT_FALSE(AbstractGameBoard::IsPuzzlePutRight({0, 0}, {60.001f, 0}));
  EXPECT_FALSE(AbstractGameBoard::IsPuzzlePutRight({100, 100}, {100, 160.01f}));
}

class BoundsTest : public testing_support::UiFixture {
 protected:
  /// A device facade classifying a screen of `width` x `height`, and an item started around bounds that
  /// span world x 300..700, y 300..500.
  Item& Start(int width, int height) {
    engine::SceneObject& device = scene.CreateObject("Device");
    device.SetActive(false);  // classified here, for this screen only
    auto& controller = device.AddComponent<shell::DeviceController>();
    // The screen has the device's size only while it is classified; the scene is then laid out at
    // 1920 x 1080, so both devices share the same bounds coordinates.
    engine::Screen::SetSize(width, height);
    controller.Classify();
    engine::Screen::SetSize(1920, 1080);
    engine::SceneObject& bounds = scene.CreateObject("Bounds");
    bounds.Rect().sizeDelta = {400, 200};
    bounds.Rect().SetPosition({500, 400, 0});
    max = &scene.CreateObject("Max");
    min = &scene.CreateObject("Min");
    engine::SceneObject& o = scene.CreateObject("Item");
    o.Rect().sizeDelta = {100, 100};
    // Inactive while its fields are filled in, so that its start, run by the Step below, already
    // sees the bounds, the markers and the extensions.
    o.SetActive(false);
    Item& item = o.AddComponent<Item>();
    item.deviceController = &controller;
    item.boundsRect = &bounds;
    item.maxAnchor = max;
    item.minAnchor = min;
    item.MaxAnchorMove = 10;
    item.MaxAnchorMove2 = 20;
    item.xExpand = 5;
    item.iPadx = 40;
    item.iPady = 30;
    item.I_Phone_Y = 8;
    o.SetActive(true);
    Step();
    return item;
  }
  engine::SceneObject* max = nullptr;
  engine::SceneObject* min = nullptr;
};

TEST_F(BoundsTest, OnAPhoneTheMarkersTakeThePhoneExtensions) {
  Item& item = Start(1920, 1080);
  // Right is 700 + 5 (xExpand); top is 500 + 10 (MaxAnchorMove) + 8 (I_Phone_Y) = 518. The lower
  // marker mirrors this without the 10: 300 - 5 and 300 - 8.
  EXPECT_EQ(max->Rect().Position(), (engine::Vec3{705, 518, 0}));
  EXPECT_EQ(min->Rect().Position(), (engine::Vec3{295, 292, 0}));
  EXPECT_FLOAT_EQ(item.horizontalOffset, 100 / 1.8f);
  EXPECT_EQ(item.rect, (engine::Rect{-200, -100, 400, 200}));
}

TEST_F(BoundsTest, OnATabletTheRightSideGrowsByTheFullExtensionAndTheLowerMarkerRisesSixty) {
  Start(2048, 1536);
  // The sides are not symmetric: the right edge moves out by 45, the left by 25, and the lower
  // marker ends above the bounds' bottom of 300.
  EXPECT_EQ(max->Rect().Position(), (engine::Vec3{745, 535, 0}));
  EXPECT_EQ(min->Rect().Position(), (engine::Vec3{275, 345, 0}));
}

TEST_F(BoundsTest, AnchorDataCentresThePivotUsesTheMinimumSizeAndClampsBetweenTheMarkers) {
  Item& item = Start(1920, 1080);
  // Moved off centre first, so that the check below proves the call sets the pivot.
  item.Rect().pivot = {0, 0};
  engine::SceneObject& offset = scene.CreateObject("Offset");
  offset.Rect().anchoredPosition = {10, 20};
  item.IninAnchors(shell::Messages::AnchorsData(item.boundsRect, max, min, &offset));
  EXPECT_EQ(item.Rect().pivot, (Vec2{0.5f, 0.5f}));
  // The item is only 100 x 100, so 350 and 200 here are the minimum size, not its own.
  EXPECT_FLOAT_EQ(item.horizontalOffset, 350 / 1.1f);
  EXPECT_FLOAT_EQ(item.verticalOffset, 200 / 1.35f);
  EXPECT_EQ(item.offsetAnchor, (Vec2{10, 20}));

  // Markers' anchored positions are relative to the screen centre (roots, centre anchors).
  max->Rect().anchoredPosition = {1000, 800};
  min->Rect().anchoredPosition = {-1000, -800};
  item.Position({5000, -5000});
  item.SetPosition();
  // The item was sent past the right and lower limits. Right: 1000 - 318.18 - 10, about 671.82.
  // Bottom: -800 + 148.15 + 40 - 20, about -631.85. The extra 40 raises the lower limit, and the
  // offset anchor is subtracted on both axes.
  const Vec2 expected{1000 - 350 / 1.1f - 10, -800 + 200 / 1.35f + 40 - 20};
  EXPECT_FLOAT_EQ(item.Position().x, expected.x);
  EXPECT_FLOAT_EQ(item.Position().y, expected.y);
  EXPECT_EQ(item.anchorPos, item.Position());
}

TEST_F(BoundsTest, WithoutBoundsOrMarkersTheItemStartsAndKeepsWorking) {
  engine::SceneObject& o = scene.CreateObject("Bare");
  Item& item = o.AddComponent<Item>();
  Step();
  item.SetPosition();
  EXPECT_EQ(item.Position(), (Vec2{0, 0}));
  EXPECT_EQ(item.ParentScale(), 1);
  EXPECT_EQ(item.OffsetX(), 0);
}

TEST_F(BoundsTest, ClampInScreenKeepsTheRectangleInsideTheDraggingArea) {
  engine::SceneObject& area = scene.CreateObject("Area");
  area.Rect().sizeDelta = {1000, 500};
  engine::SceneObject& o = area.CreateChild("Item");
  o.Rect().sizeDelta = {100, 100};
  Item& item = o.AddComponent<Item>();
  item.draggingArea = &area;
  item.Position({2000, -2000});
  // Half the area less half the item: 500 - 50 = 450 and -250 + 50 = -200.
  EXPECT_EQ(item.ClampInScreen(), (engine::Vec3{450, -200, 0}));
  EXPECT_EQ(item.Position(), (Vec2{2000, -2000})) << "not moved";
  // This check takes screen points: the area, centred on the screen, covers x 460..1460 and y
  // 290..790.
  EXPECT_FALSE(item.IsOutOfArea({960, 540}));
  EXPECT_TRUE(item.IsOutOfArea({10, 10}));
}

}  // namespace
