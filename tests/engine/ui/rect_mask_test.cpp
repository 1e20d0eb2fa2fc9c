// A mask's padding narrows what is drawn below it and what the pointer can hit there (the loading bar
// reveals its fill from the left this way).
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::SceneObject;

class RectMaskTest : public testing_support::UiFixture {
 protected:
  RectMaskTest() {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    SceneObject& maskObject = canvas.CreateChild("Mask");
    maskObject.Rect().sizeDelta = {800, 200};  // x 560..1360 on the 1920 x 1080 screen
    mask = &maskObject.AddComponent<engine::RectMask>();
    SceneObject& fill = maskObject.CreateChild("Fill");
    fill.Rect().Stretch();
    fill.AddComponent<engine::Image>().color = {1, 0, 0, 1};
    fill.AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks; });
  }

  void Tap(float x, float y) {
    Pointer().PressAt({x, y});
    Step();
    Pointer().Release();
    Step();
  }

  engine::RectMask* mask = nullptr;
  int clicks = 0;
};

TEST_F(RectMaskTest, RightPaddingHidesAndUnhitsTheRightPart) {
  mask->padding = {.right = 600};  // keeps x 560..760
  Step();
  Capture();
  EXPECT_TRUE(testing_support::Near(Pixel(600, 540), {255, 0, 0, 255}));
  EXPECT_FALSE(testing_support::Near(Pixel(900, 540), {255, 0, 0, 255}));
  Tap(900, 540);
  EXPECT_EQ(clicks, 0);
  Tap(600, 540);
  EXPECT_EQ(clicks, 1);
}

TEST_F(RectMaskTest, PaddingWiderThanTheRectangleShowsNothing) {
  mask->padding = {.left = 500, .right = 500};
  Step();
  Capture();
  EXPECT_FALSE(testing_support::Near(Pixel(960, 540), {255, 0, 0, 255}));
}

}  // namespace
