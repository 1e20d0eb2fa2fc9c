// A simulated phone's notch: where its outline lies for every device, and that the picture shows it black
// in the inset, landscape and portrait, with the rest of the screen untouched.
#include "engine/ui/device_notch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/screen.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Screen;
using engine::Vec2;

// Compares the notch's computed outline with each device's safe area, then reads pixels of
// rendered frames to see the notch drawn. The lookup by name serves the outline test; an unknown
// name marks the test as failed but still returns the first device, because ADD_FAILURE does not
// stop the test and the caller needs a valid reference. The picture test changes the simulated
// device or its orientation, runs a step and captures again, since a captured frame does not
// follow later changes.
const engine::DeviceProfile& Device(const std::string& name) {
  for (const auto& d : Screen::Devices())
    if (d.name == name) return d;
  ADD_FAILURE() << "no device " << name;
  return Screen::Devices().front();
}

TEST(DeviceNotchOutline, SitsInTheDeepestSideInsetCentredAlongTheEdge) {
  struct Case {
    std::string device;
    bool left;         // the notch is on the left side (else the right); ignored without one
    float minLength;   // pixels along the edge at least
  } cases[] = {{"iPhoneX", true, 600}, {"iPhoneXsMax", true, 600}, {"Pixel3XL_LSL", false, 450},
               {"Pixel3XL_LSR", true, 450}, {"phone", false, 0}, {"tablet", false, 0}};
  for (const Case& c : cases) {
    const auto& d = Device(c.device);
    const Vec2 screen{float(d.width), float(d.height)};
    const engine::Rect n = d.landscapeSafeArea;
    // The profile stores its safe area as fractions of the screen, while Outline takes pixels, so
    // x and width are scaled by the screen's width, y and height by its height.
    const engine::Rect safe{n.x * screen.x, n.y * screen.y, n.width * screen.x, n.height * screen.y};
    const auto outline = engine::DeviceNotch::Outline(d, safe, screen);
    // A minimum length of 0 marks a device without a notch, for which the outline must be empty.
    if (c.minLength == 0) {
      EXPECT_TRUE(outline.empty()) << c.device << " has no notch";
      continue;
    }
    ASSERT_FALSE(outline.empty()) << c.device;
    // The limits start far outside any screen, so the first point replaces all four and the loop
    // ends with the outline's bounding box.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 p : outline) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    if (c.left) {
      EXPECT_LE(minX, 0) << c.device << ": flush with the left edge";
      EXPECT_LE(maxX, safe.x + 0.5f) << c.device << ": never into the safe area";
      // With an inset of 132 pixels, as on the iPhoneX, the notch must reach beyond 79.2 but not
      // past 132.5.
      EXPECT_GT(maxX, safe.x * 0.6f) << c.device << ": most of the inset deep";
    } else {
      EXPECT_GE(maxX, screen.x) << c.device << ": flush with the right edge";
      // For Pixel3XL_LSL the safe area ends at 2789 of 2960 pixels, so the notch may start no
      // further left than 2788.5.
      EXPECT_GE(minX, safe.x + safe.width - 0.5f) << c.device;
    }
    EXPECT_NEAR((minY + maxY) / 2, screen.y / 2, 1) << c.device << ": centred along the edge";
    EXPECT_GE(maxY - minY, c.minLength) << c.device;
  }
}

class DeviceNotchTest : public testing_support::UiFixture {};

TEST_F(DeviceNotchTest, TheSimulatedIPhoneShowsItsNotchBlackInTheInsetOnly) {
  ASSERT_TRUE(Screen::SimulateDevice("iPhoneX"));
  // On a white background a black pixel can only come from the notch.
  ui.clearColor = {1, 1, 1, 1};
  Step();
  Capture();
  ASSERT_EQ(frame->Width(), 2436);
  EXPECT_EQ(Pixel(40, 562), (engine::Color32{0, 0, 0, 255})) << "the notch, left in landscape";
  EXPECT_EQ(Pixel(40, 60), (engine::Color32{255, 255, 255, 255})) << "the inset beside the notch";
  EXPECT_EQ(Pixel(200, 562), (engine::Color32{255, 255, 255, 255})) << "the safe area";
  EXPECT_EQ(Pixel(2400, 562), (engine::Color32{255, 255, 255, 255})) << "the other side has none";

  Screen::SetOrientation(engine::ScreenOrientation::Portrait);
  Step();
  Capture();
  ASSERT_EQ(frame->Height(), 2436);
  // Pixel rows count from the bottom, so 2436 - 20 lies 20 pixels below the top edge; 562 is the
  // middle of the 1125 pixel width.
  EXPECT_EQ(Pixel(562, 2436 - 20), (engine::Color32{0, 0, 0, 255})) << "turned, the notch is at the top";
  EXPECT_EQ(Pixel(40, 2436 - 20), (engine::Color32{255, 255, 255, 255}));
  EXPECT_EQ(Pixel(20, 1200), (engine::Color32{255, 255, 255, 255}));

  Screen::StopSimulation();
  Step();
  Capture();
  EXPECT_EQ(Pixel(20, 540), (engine::Color32{255, 255, 255, 255})) << "no device, no notch";
}

}  // namespace
