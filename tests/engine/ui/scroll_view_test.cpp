// The free scroll view: a finger drags long content, a flick glides on and slows, the ends hold, and a
// tap on a button inside still reaches the button.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/ui_fixture.h"

namespace {

class ScrollViewTest : public testing_support::UiFixture {
 protected:
  // A 600 x 400 view in the middle of the screen over 600 x 1400 of content: 1000 units to scroll.
  ScrollViewTest() {
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& viewObject = canvas.CreateChild("View");
    viewObject.Rect().sizeDelta = {600, 400};
    viewObject.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    viewObject.AddComponent<engine::RectMask>();
    view = &viewObject.AddComponent<engine::ScrollView>();
    engine::SceneObject& content = viewObject.CreateChild("Content");
    content.Rect().sizeDelta = {0, 1400};
    view->content = &content;
    engine::SceneObject& buttonObject = content.CreateChild("Button");
    buttonObject.Rect().anchorMin = buttonObject.Rect().anchorMax = {0.5f, 1};
    buttonObject.Rect().anchoredPosition = {0, -100};
    buttonObject.Rect().sizeDelta = {200, 120};
    buttonObject.AddComponent<engine::Image>();
    button = &buttonObject.AddComponent<engine::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    Step();
  }
  // A finger's drag: down, one move a frame, up.
  void Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    Pointer().PressAt(from, engine::PointerSource::Touch);
    Step();
    for (int i = 1; i <= frames; ++i) {
      Pointer().MoveTo(engine::Vec2::Lerp(from, to, float(i) / float(frames)));
      Step();
    }
    Pointer().Release();
    Step();
  }
  engine::ScrollView* view;
  engine::Button* button;
  int clicks = 0;
};

TEST_F(ScrollViewTest, DragFollowsTheFingerAndStopsAtTheEnds) {
  EXPECT_FLOAT_EQ(view->ScrollRange().y, 1000);
  EXPECT_FLOAT_EQ(view->NormalizedPosition().y, 1) << "it starts at the top";
  // A slow drag upwards by 200 px: the content follows, a little further down is shown.
  Pointer().PressAt({960, 500});
  for (int i = 1; i <= 20; ++i) {
    Pointer().MoveTo({960, 500 + 10.0f * float(i)});
    Step();
  }
  Step(10);  // held still, so no glide is left
  Pointer().Release();
  Step(30);
  EXPECT_NEAR(view->Offset().y, 200 - engine::EventSystem::Current().pixelDragThreshold, 12);
  EXPECT_FALSE(view->IsMoving());
  // Dragging down far past the top stops at the top; then far up stops at the bottom.
  Drag({960, 700}, {960, 400}, 10);
  Step(60);
  EXPECT_FLOAT_EQ(view->Offset().y, 0);
  for (int i = 0; i < 6; ++i) {
    Drag({960, 340}, {960, 740}, 4);
    Step(60);
  }
  EXPECT_FLOAT_EQ(view->Offset().y, 1000);
  EXPECT_FLOAT_EQ(view->NormalizedPosition().y, 0) << "the bottom is shown";
  EXPECT_EQ(clicks, 0) << "drags are not taps";
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndSlowsDown) {
  Drag({960, 400}, {960, 600}, 4);
  const float released = view->Offset().y;
  Step(6);
  const float glide1 = view->Offset().y - released;
  Step(6);
  const float glide2 = view->Offset().y - released - glide1;
  EXPECT_GT(glide1, 0) << "it goes on moving after the finger is lifted";
  EXPECT_LT(glide2, glide1) << "and slows down";
  Step(600);
  EXPECT_FALSE(view->IsMoving());
}

TEST_F(ScrollViewTest, TapsReachButtonsInsideAndCallsScroll) {
  Tap(button->Owner());
  EXPECT_EQ(clicks, 1);
  view->SetNormalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(view->Offset().y, 500);
  view->ScrollBy({0, 10000});
  EXPECT_FLOAT_EQ(view->Offset().y, 1000) << "a call cannot pass the end either";
  view->content->Rect().sizeDelta = {0, 300};  // shorter than the view: nothing to scroll
  view->ScrollBy({0, 1});
  EXPECT_FLOAT_EQ(view->Offset().y, 0);
}

}  // namespace
