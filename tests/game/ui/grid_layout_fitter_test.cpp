#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "game/ui/grid_layout_fitter.h"
#include "game/ui/menu_buttons_group.h"
#include "game/ui/metrics/screen_data.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::SceneObject;

struct FitCase {
  int width;         // screen pixels at a height of 1000
  float cell;        // expected cell edge for a grid rect 1000 high, 2 cells, spacing 5
};

class GridLayoutFitterTest : public testing_support::UiFixture, public ::testing::WithParamInterface<FitCase> {
 protected:
  void UseScreen(int width, int height) {
    ui.HeadlessWindow()->Resize({float(width), float(height)});
    engine::Screen::SetSize(width, height);
  }
};

TEST_P(GridLayoutFitterTest, CellsFillTheHeightLessTheMarginsOfTheScreenShape) {
  UseScreen(GetParam().width, 1000);
  SceneObject& area = scene.CreateObject("Grid");
  area.SetActive(false);
  area.Rect().sizeDelta = {1200, 1000};
  auto& grid = area.AddComponent<engine::GridLayoutGroup>();
  auto& fitter = area.AddComponent<ui::GridLayoutFitter>();
  fitter.gridLayoutGroups = {grid};
  fitter.gridRect = &area;
  fitter.delayedCheck = true;
  area.SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(grid.cellSize.x, GetParam().cell) << GetParam().width << " x 1000";
  EXPECT_FLOAT_EQ(grid.cellSize.y, GetParam().cell);

  area.Rect().sizeDelta = {1200, 800};
  RunFor(0.25);
  EXPECT_FLOAT_EQ(grid.cellSize.x, (GetParam().cell * 2 + 5) * 0.8f / 2 - 2.5f) << "re-fitted with the same margins";
}

// Near-square (< 1.55): 12 % and 24 %; medium (< 1.75): 8 % and 16 %; wide: 5 % and 10 %. The ratio is taken
// in single precision and compared in double: 1550 / 1000 rounds to just under 1.55, so it is near-square.
INSTANTIATE_TEST_SUITE_P(Shapes, GridLayoutFitterTest,
                         ::testing::Values(FitCase{1333, 317.5f}, FitCase{1549, 317.5f}, FitCase{1550, 317.5f}, FitCase{1551, 377.5f},
                                           FitCase{1749, 377.5f}, FitCase{1750, 422.5f}, FitCase{2100, 422.5f}));

/// The menu's row of game buttons with its leftmost button, 300 units wide, centred at `leftX`.
ui::MenuButtonsGroup& MenuRow(SceneObject& canvas, ui::ScreenData& data, float leftX) {
  SceneObject& row = canvas.CreateChild("Buttons");
  row.SetActive(false);
  SceneObject& left = row.CreateChild("Left");
  left.Rect().anchoredPosition = {leftX, 0};
  left.Rect().sizeDelta = {300, 300};
  auto& group = row.AddComponent<ui::MenuButtonsGroup>();
  group.leftButton = &left;
  group.updateScrrenData(data);
  row.SetActive(true);
  return group;
}

class MenuButtonsGroupTest : public testing_support::UiFixture {};

TEST_F(MenuButtonsGroupTest, TheRowShrinksInStepsUntilItsLeftButtonIsInside) {
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& data = canvas.AddComponent<ui::ScreenData>();
  data.canvasRect = &canvas;
  auto& group = MenuRow(canvas, data, -900);
  SceneObject& row = group.Owner();
  SceneObject& left = *group.leftButton;
  Step();
  // |(-900 - 150) * s| < 960 first holds at s = 0.91.
  EXPECT_NEAR(row.Rect().localScale.x, 0.91f, 1e-4f);
  EXPECT_NEAR(row.Rect().localScale.z, 0.91f, 1e-4f);

  left.Rect().anchoredPosition = {-500, 0};
  row.Rect().localScale = {1, 1, 1};
  group.ChangeScale();
  EXPECT_EQ(row.Rect().localScale.x, 1) << "already inside";
}

// A window resized while the level screen or the menu shows: the tiles take the margins of the new
// shape (a 4:3 screen keeps them clear of the home button) and the menu row fits the new width, shrinking
// or growing back to its own size.
TEST_F(GridLayoutFitterTest, AResizedWindowRefitsTheCellsAndTheMenuRowToTheNewShape) {
  UseScreen(2100, 1000);
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& data = canvas.AddComponent<ui::ScreenData>();
  data.canvasRect = &canvas;
  SceneObject& area = canvas.CreateChild("Grid");
  area.SetActive(false);
  area.Rect().anchorMin = area.Rect().anchorMax = {0.5f, 0.5f};
  area.Rect().sizeDelta = {1200, 1080};
  auto& grid = area.AddComponent<engine::GridLayoutGroup>();
  auto& fitter = area.AddComponent<ui::GridLayoutFitter>();
  fitter.gridLayoutGroups = {grid};
  fitter.gridRect = &area;
  area.SetActive(true);
  SceneObject& row = MenuRow(canvas, data, -800).Owner();
  Step(2);
  const float wide = grid.cellSize.x;
  EXPECT_FLOAT_EQ(wide, (1080 - 1080 * 0.15f - 5) / 2) << "wide margins, 5 % and 10 %";
  EXPECT_FLOAT_EQ(row.Rect().localScale.x, 1) << "the row fits a wide screen";

  struct Case {
    int width;      // at a height of 1000
    float cell;     // layout units, the canvas being 1080 high
    bool shrunk;    // the row had to shrink
  } cases[] = {{1333, (1080 - 1080 * 0.36f - 5) / 2, true}, {1650, (1080 - 1080 * 0.24f - 5) / 2, true},
               {2100, wide, false}};
  for (const Case& c : cases) {
    UseScreen(c.width, 1000);
    Step(2);
    EXPECT_FLOAT_EQ(grid.cellSize.x, c.cell) << c.width << " x 1000";
    EXPECT_FLOAT_EQ(grid.cellSize.y, c.cell) << c.width << " x 1000";
    EXPECT_EQ(row.Rect().localScale.x < 1, c.shrunk) << c.width << " x 1000";
    const float halfCanvas = data.Width() / 2;
    EXPECT_LT((800 + 150) * row.Rect().localScale.x, halfCanvas) << c.width << ": the left button is inside";
  }
}

}  // namespace
