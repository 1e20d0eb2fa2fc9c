// Safe-area fitting: the panels and the fitter against screens with and without insets.
#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "engine/backend/null/null_window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/ui/safe_area.h"
#include "game/ui/safe_area2.h"
#include "game/ui/metrics/screen_data.h"
#include "game/ui/screen_manager.h"
#include "game/ui/ui_safe_area_fitter.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using ui::FitmentType;

// Screen size, safe area and the imitated device are static and outlive a test, so the destructor
// puts them back. Tests set a screen, add a component to a stretched panel and read its anchors as
// fractions of that screen.
class SafeAreaTest : public testing_support::EngineFixture {
 protected:
  // The comma operator makes the UI system exist before the canvas object is created. `canvas` is
  // a reference, so it has to be bound here and not in the body.
  SafeAreaTest() : canvas((engine::UiSystem::Get(), scene.CreateObject("Canvas"))) {
    canvas.AddComponent<engine::Canvas>();
    ui::SafeArea2::Sim = ui::SimDevice::None;
  }
  ~SafeAreaTest() override {
    engine::Screen::SetSafeArea(std::nullopt);
    engine::Screen::SetSize(1920, 1080);
    engine::Screen::StopSimulation();
    ui::SafeArea2::Sim = ui::SimDevice::None;
  }
  /// A full-screen screen of w x h pixels with this safe area.
  void SetScreen(int w, int h, Rect safe) {
    // The window, the `Screen` values and the engine each hold a size of their own. All are
    // changed together, or the layout and the safe area would be worked out from different
    // screens.
    engine::UiSystem::Get().HeadlessWindow()->Resize({float(w), float(h)});
    engine::Screen::SetSize(w, h);
    engine::Screen::SetSafeArea(safe);
    engine.SetScreenSize({float(w), float(h)});
  }
  // Stretched, so the anchors start at 0 and 1 and any other value comes from the component under
  // test.
  engine::SceneObject& Panel(const std::string& name = "Panel") {
    engine::SceneObject& p = canvas.CreateChild(name);
    p.Rect().Stretch();
    return p;
  }

  engine::SceneObject& canvas;
};

TEST_F(SafeAreaTest, SafeAreaNarrowsThePanelToTheSideInsetsOnly) {
  // The rectangle is x, y, width, height. Its right edge is 132 + 2172 = 2304, which leaves 132
  // pixels on each side. The 63 pixels at the bottom must not move the panel.
  SetScreen(2436, 1125, {132, 63, 2172, 1062});
  engine::SceneObject& panel = Panel();
  auto& area = panel.AddComponent<ui::SafeArea>();
  EXPECT_FLOAT_EQ(panel.Rect().anchorMin.x, 132.0f / 2436);
  EXPECT_FLOAT_EQ(panel.Rect().anchorMax.x, 2304.0f / 2436);
  EXPECT_EQ(panel.Rect().anchorMin.y, 0);
  EXPECT_EQ(panel.Rect().anchorMax.y, 1);
  // The whole rectangle is remembered, including the vertical part that isn't applied.
  EXPECT_EQ(area.LastSafeArea, (Rect{132, 63, 2172, 1062}));
  Step();  // the notched screen is shown

  // Without insets the panel covers the screen.
  SetScreen(1920, 1080, {0, 0, 1920, 1080});
  Step();  // followed in the next frame, not at the next poll
  EXPECT_EQ(panel.Rect().anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(panel.Rect().anchorMax, (Vec2{1, 1}));
}

TEST_F(SafeAreaTest, TurningTheDeviceReappliesEvenWithTheSameNumbers) {
  SetScreen(2000, 1000, {100, 0, 1800, 1000});
  engine::SceneObject& panel = Panel();
  auto& area = panel.AddComponent<ui::SafeArea>();
  Step();
  // The safe area stays the same, so only a wrong anchor can show that it was applied again: back
  // from 0.3 to 100 / 2000 = 0.05.
  panel.Rect().anchorMin = {0.3f, 0};  // someone moved it
  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeRight);
  engine::Screen::SetSize(2000, 1000);
  // The panel is re-checked at intervals and not in every frame; 0.55 seconds is enough for one
  // check to come round.
  RunFor(0.55);
  EXPECT_EQ(area.lastOrientation, engine::ScreenOrientation::LandscapeRight);
  EXPECT_FLOAT_EQ(panel.Rect().anchorMin.x, 0.05f) << "re-applied for the new orientation";
  // The re-check stops while the panel is inactive and starts again with it.
  panel.SetActive(false);
  // The new inset would give 200 / 2000 = 0.1. The anchor keeps 0.05 for as long as the panel is
  // inactive.
  engine::Screen::SetSafeArea(Rect{200, 0, 1600, 1000});
  RunFor(1);
  EXPECT_FLOAT_EQ(panel.Rect().anchorMin.x, 0.05f);
  panel.SetActive(true);
  RunFor(0.55);
  EXPECT_FLOAT_EQ(panel.Rect().anchorMin.x, 0.1f);
}

TEST_F(SafeAreaTest, SafeArea2ConformsOnTheChosenAxes) {
  SetScreen(1080, 2340, {0, 100, 1080, 2140});  // portrait, a bottom inset and a top one
  engine::SceneObject& both = Panel("Both");
  both.AddComponent<ui::SafeArea2>();
  // The safe area ends at 100 + 2140 = 2240, so 100 pixels are left free at the bottom and 100 at
  // the top.
  EXPECT_FLOAT_EQ(both.Rect().anchorMin.y, 100.0f / 2340);
  EXPECT_FLOAT_EQ(both.Rect().anchorMax.y, 2240.0f / 2340);

  engine::SceneObject& fullHeight = Panel("FullHeight");
  // The component applies the safe area when it starts, so `ConformY` has to be set while the
  // object is inactive.
  fullHeight.SetActive(false);
  auto& a = fullHeight.AddComponent<ui::SafeArea2>();
  a.ConformY = false;
  a.Logging = true;
  fullHeight.SetActive(true);
  EXPECT_EQ(fullHeight.Rect().anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(fullHeight.Rect().anchorMax, (Vec2{1, 1}));
  // With `ConformY` off the logged area has the full height, y = 0 and h = 2340, in place of 100
  // and 2140.
  EXPECT_TRUE(log.Contains("New safe area applied to FullHeight: x=0, y=0, w=1080, h=2340 on full extents w=1080, h=2340"));
  EXPECT_EQ(a.LastSafeArea, (Rect{0, 100, 1080, 2140})) << "the safe area as found is remembered";

  // A safe area that would give a negative anchor leaves the anchors as they are.
  engine::SceneObject& odd = Panel("Odd");
  odd.Rect().anchorMin = {0.2f, 0.2f};
  // The left anchor would be -50 / 1080, below zero. The uneven 0.2 set above shows that nothing
  // was written, not even the valid vertical values.
  engine::Screen::SetSafeArea(Rect{-50, 0, 1080, 2340});
  odd.AddComponent<ui::SafeArea2>();
  EXPECT_EQ(odd.Rect().anchorMin, (Vec2{0.2f, 0.2f}));
}

TEST_F(SafeAreaTest, SafeArea2ImitatesPhonesPortraitOrLandscape) {
  ui::SafeArea2::Sim = ui::SafeArea2::SimFromDeviceName("iPhoneX");
  ASSERT_EQ(ui::SafeArea2::Sim, ui::SimDevice::iPhoneX);
  // The screen itself reports no insets, so any inset found below comes from the imitated phone.
  SetScreen(2436, 1125, {0, 0, 2436, 1125});
  engine::SceneObject& panel = Panel();
  auto& area = panel.AddComponent<ui::SafeArea2>();
  // The imitated inset is a fraction of the screen: 0.054187194 x 2436 is 132 pixels. The top edge
  // is the bottom inset plus the height, 0.056 + 0.944.
  EXPECT_FLOAT_EQ(panel.Rect().anchorMin.x, 0.054187194f);
  EXPECT_FLOAT_EQ(panel.Rect().anchorMax.y, 0.056f + 0.944f);
  SetScreen(1125, 2436, {0, 0, 1125, 2436});
  RunFor(0.55);
  // Here the fraction applies to the height: 0.04187192 x 2436 is 102 pixels at the bottom.
  EXPECT_FLOAT_EQ(panel.Rect().anchorMin.y, 0.04187192f) << "portrait uses entry 0";
  EXPECT_EQ(area.LastScreenSize, (Vec2{1125, 2436}));
  // An unknown device name means no imitation, not an error.
  EXPECT_EQ(ui::SafeArea2::SimFromDeviceName("tablet"), ui::SimDevice::None);
}

TEST_F(SafeAreaTest, SafeArea2OffScreenDestroysItsObject) {
  // Created at the top of the scene and not under the canvas, so it has no rectangle on the screen
  // to fit.
  engine::SceneObject& stray = scene.CreateObject("Stray");
  stray.AddComponent<ui::SafeArea2>();
  Step();
  EXPECT_EQ(scene.Find("Stray"), nullptr);
  EXPECT_EQ(log.Count("Stray has no on-screen rectangle, the safe area cannot be applied", engine::LogLevel::Error), 1);
}

TEST_F(SafeAreaTest, FitterWithoutInsetsOnBothAxesDoesNothing) {
  // No insets, then only top and bottom ones, then only side ones. The fitter acts only when both
  // axes have insets, so all three must leave the element alone.
  struct Case {
    Rect safe;
  } cases[] = {{{0, 0, 2000, 1000}}, {{0, 40, 2000, 920}}, {{100, 0, 1800, 1000}}};
  for (const Case& c : cases) {
    SetScreen(2000, 1000, c.safe);
    engine::SceneObject& e = Panel("Element");
    e.Rect().anchoredPosition = {5, 6};
    // Tries every edge, with and without an offset: an offset alone must not move anything either.
    for (FitmentType t : {FitmentType::Left, FitmentType::Right, FitmentType::Top, FitmentType::Bottom}) {
      ui::UISafeAreaFitter::FitInSafeArea(e.Rect(), t, 0);
      ui::UISafeAreaFitter::MoveInSafeArea(e.Rect(), t, 10);
    }
    EXPECT_EQ(e.Rect().anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(e.Rect().anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(e.Rect().anchoredPosition, (Vec2{5, 6}));
    e.Destroy();
  }
  EXPECT_FALSE(log.Contains("Safe area applied"));
}

TEST_F(SafeAreaTest, FitterMovesOneEdgeOrShiftsAwayFromTheBorder) {
  SetScreen(2000, 1000, {100, 40, 1800, 920});  // 100 at each side, 40 top and bottom
  engine::SceneObject& e = Panel("Element");
  ui::UISafeAreaFitter::FitInSafeArea(e.Rect());
  // All four edges at once: 100 / 2000 = 0.05 and 40 / 1000 = 0.04 for the lower corner, 1900 /
  // 2000 and 960 / 1000 for the upper one.
  EXPECT_EQ(e.Rect().anchorMin, (Vec2{0.05f, 0.04f}));
  EXPECT_EQ(e.Rect().anchorMax, (Vec2{0.95f, 0.96f}));
  EXPECT_TRUE(log.Contains("Safe area applied to Element: x=100, y=40, w=1800, h=920 on full extents w=2000, h=1000"));

  // A positive offset moves the edge towards the border: on the right 1800 + 100 + 50 = 1950. A
  // negative one moves it inwards: at the bottom 920 + 40 - 10 = 950, so the anchor is 0.05 and
  // not 0.04.
  struct Case {
    FitmentType type;
    float offset;
    Vec2 min, max;
  } fits[] = {
      {FitmentType::Left, 0, {1 - 1900.0f / 2000, 0}, {1, 1}},  // width 1800 + 100 = 1900
      {FitmentType::Right, 50, {0, 0}, {1950.0f / 2000, 1}},
      {FitmentType::Top, 0, {0, 0}, {1, 960.0f / 1000}},
      {FitmentType::Bottom, -10, {0, 1 - 950.0f / 1000}, {1, 1}},
  };
  for (const auto& c : fits) {
    // Undoes the previous case, so that only the edge named by this one differs from full stretch.
    e.Rect().Stretch();
    ui::UISafeAreaFitter::FitInSafeArea(e.Rect(), c.type, c.offset);
    EXPECT_NEAR(e.Rect().anchorMin.x, c.min.x, 1e-6f) << int(c.type);
    EXPECT_NEAR(e.Rect().anchorMin.y, c.min.y, 1e-6f) << int(c.type);
    EXPECT_NEAR(e.Rect().anchorMax.x, c.max.x, 1e-6f) << int(c.type);
    EXPECT_NEAR(e.Rect().anchorMax.y, c.max.y, 1e-6f) << int(c.type);
  }

  // The shift is half of the inset plus offset, with the offset added once more. It is negative
  // for left and bottom, positive for right and top.
  struct Move {
    FitmentType type;
    float offset;
    Vec2 position;
  } moves[] = {
      {FitmentType::Left, 0, {-50, 0}},     // share 100, half of it
      {FitmentType::Right, 10, {65, 0}},    // (100 + 10) / 2 + 10
      {FitmentType::Top, 0, {0, 20}},
      {FitmentType::Bottom, 4, {0, -26}},   // (40 + 4) / 2 + 4
  };
  for (const auto& m : moves) {
    // Every shift is measured from zero, not from where the last case left the element.
    e.Rect().anchoredPosition = {};
    ui::UISafeAreaFitter::MoveInSafeArea(e.Rect(), m.type, m.offset);
    EXPECT_EQ(e.Rect().anchoredPosition, m.position) << int(m.type);
  }
}

TEST_F(SafeAreaTest, ScreenDataFollowsTheCanvasWithoutNotification) {
  EXPECT_EQ(ui::ScreenManager::MainCanvasScaleFactor, 1) << "layout units and pixels are equal before start-up";
  auto& data = canvas.AddComponent<ui::ScreenData>();
  data.canvasRect = &canvas;
  canvas.Rect().localScale = {1, 1, 1};
  Step();
  EXPECT_FLOAT_EQ(data.Width(), 1920);
  EXPECT_FLOAT_EQ(data.Height(), 1080);
  SetScreen(1080, 1920, {0, 0, 1080, 1920});  // turned
  Step();
  // The turned screen is 1920 pixels high for 1080 units, a scale of about 1.78. Its 1080 pixels
  // of width are therefore 607.5 units.
  EXPECT_FLOAT_EQ(data.Height(), 1080) << "matching the height keeps 1080 layout units";
  EXPECT_FLOAT_EQ(data.Width(), 1080 * 1080.0f / 1920);
  EXPECT_FLOAT_EQ(data.Scale(), 1920.0f / 1080);
  // Coordinates are multiplied by the scale, so 10 becomes about 17.8 and 20 about 35.6.
  EXPECT_EQ(data.TransfromScreenCoordToCanvas({10, 20}), (Vec2{10 * 1920.0f / 1080, 20 * 1920.0f / 1080}));
}

}  // namespace
