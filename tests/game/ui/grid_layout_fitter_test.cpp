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

class MenuButtonsGroupTest : public testing_support::UiFixture {};

TEST_F(MenuButtonsGroupTest, TheRowShrinksInStepsUntilItsLeftButtonIsInside) {
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& data = canvas.AddComponent<ui::ScreenData>();
  data.canvasRect = &canvas;
  SceneObject& row = canvas.CreateChild("Buttons");
  row.SetActive(false);
  SceneObject& left = row.CreateChild("Left");
  left.Rect().anchoredPosition = {-900, 0};
  left.Rect().sizeDelta = {300, 300};
  auto& group = row.AddComponent<ui::MenuButtonsGroup>();
  group.leftButton = &left;
  group.updateScrrenData(data);
  row.SetActive(true);
  Step();
  // |(-900 - 150) * s| < 960 first holds at s = 0.91.
  EXPECT_NEAR(row.Rect().localScale.x, 0.91f, 1e-4f);
  EXPECT_NEAR(row.Rect().localScale.z, 0.91f, 1e-4f);

  left.Rect().anchoredPosition = {-500, 0};
  row.Rect().localScale = {1, 1, 1};
  group.ChangeScale();
  EXPECT_EQ(row.Rect().localScale.x, 1) << "already inside";
}

}  // namespace
