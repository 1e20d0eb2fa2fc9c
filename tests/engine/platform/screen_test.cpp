// Screen: the simulated devices' sizes and safe areas, as held and turned.
#include <gtest/gtest.h>

#include "engine/platform/screen.h"

namespace {

using engine::Rect;
using engine::Screen;
using engine::ScreenOrientation;

// Simulates devices by name and compares the size and safe area they report with expected pixels.
// The simulation is state shared through Screen's static calls, so the destructor ends it after
// each test, even one that a failed ASSERT leaves early. Sizes are compared exactly, safe areas
// through ExpectNear with half a pixel of tolerance.
class ScreenTest : public ::testing::Test {
 protected:
  ~ScreenTest() override { Screen::StopSimulation(); }
};

void ExpectNear(Rect actual, Rect expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.5f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.5f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.5f) << what;
}

TEST_F(ScreenTest, DevicesHaveTheirLandscapeSizesAndNotchInsets) {
  struct Case {
    const char* name;
    int w, h;
    Rect safe;
  } cases[] = {
      {"phone", 2340, 1080, {0, 0, 2340, 1080}},
      {"tablet", 2048, 1536, {0, 0, 2048, 1536}},
      {"iPhoneX", 2436, 1125, {132, 63, 2172, 1062}},
      {"iPhoneXsMax", 2688, 1242, {132, 63, 2424, 1179}},
      {"Pixel3XL_LSL", 2960, 1440, {0, 0, 2789, 1440}},
      {"Pixel3XL_LSR", 2960, 1440, {171, 0, 2789, 1440}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Screen::SimulateDevice(c.name)) << c.name;
    EXPECT_EQ(Screen::Width(), c.w) << c.name;
    EXPECT_EQ(Screen::Height(), c.h) << c.name;
    ExpectNear(Screen::SafeArea(), c.safe, c.name);
    Screen::SetSize(800, 600);  // the window's own size does not matter while simulating
    EXPECT_EQ(Screen::Width(), c.w) << c.name;
  }
  // The 800 x 600 set during the simulation was kept, not dropped: it takes effect as soon as the
  // simulation stops.
  Screen::StopSimulation();
  EXPECT_EQ(Screen::Width(), 800);
  ExpectNear(Screen::SafeArea(), {0, 0, 800, 600}, "a desktop has no insets");
}

TEST_F(ScreenTest, TurningADeviceSwapsItsSidesAndUsesItsPortraitSafeArea) {
  ASSERT_TRUE(Screen::SimulateDevice("iPhoneX"));
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
  Screen::SetOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::Width(), 1125);
  EXPECT_EQ(Screen::Height(), 2436);
  // The safe area's y counts from the bottom: 102 + 2202 = 2304, which leaves 2436 - 2304 = 132
  // pixels at the top, as deep as the notch inset in landscape.
  ExpectNear(Screen::SafeArea(), {0, 102, 1125, 2202}, "home indicator below, notch above");
  Screen::SetOrientation(ScreenOrientation::LandscapeRight);
  EXPECT_EQ(Screen::Width(), 2436);
}

}  // namespace
