// Pointer input: the raycast order, the drag threshold, and which handler hears what.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_mask.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

/// Records every pointer call it gets, in order.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  // Tests compare the whole list, so a missing, repeated or misplaced call fails, not just a wrong
  // one.
  std::vector<std::string> calls;
  Vec2 lastDragPosition;
  void OnPointerDown(engine::PointerEventData&) override { calls.push_back("down"); }
  void OnPointerUp(engine::PointerEventData&) override { calls.push_back("up"); }
  void OnPointerClick(engine::PointerEventData&) override { calls.push_back("click"); }
  void OnPointerEnter(engine::PointerEventData&) override { calls.push_back("enter"); }
  void OnPointerExit(engine::PointerEventData&) override { calls.push_back("exit"); }
  void OnBeginDrag(engine::PointerEventData&) override { calls.push_back("begin"); }
  void OnDrag(engine::PointerEventData& d) override {
    calls.push_back("drag");
    // Copied out of the event so that a test can check it after the step that delivered the drag.
    lastDragPosition = d.position;
  }
  void OnEndDrag(engine::PointerEventData&) override { calls.push_back("end"); }
  int Count(const std::string& what) const { return int(std::count(calls.begin(), calls.end(), what)); }
};

class EventSystemTest : public testing_support::UiFixture {
 protected:
  // The scene owns the object; the fixture keeps only a reference, bound before the body adds the
  // Canvas component. Targets in the tests hang below it.
  EventSystemTest() : canvas(scene.CreateObject("Canvas")) { canvas.AddComponent<engine::Canvas>(); }

  /// A 200 x 200 image centred at `center` (pixels: the canvas scale is 1 on 1920 x 1080).
  SceneObject& Target(SceneObject& parent, const std::string& name, Vec2 center) {
    SceneObject& o = parent.CreateChild(name);
    // Both anchors sit in the parent's lower left corner, so the centre counts from there and not
    // from the parent's middle. A child at {100, 100} in a 200 x 200 parent is exactly centred in
    // it.
    o.Rect().anchorMin = o.Rect().anchorMax = {0, 0};
    o.Rect().anchoredPosition = center;
    o.Rect().sizeDelta = {200, 200};
    o.AddComponent<engine::Image>();
    return o;
  }
  std::string HitName(Vec2 p) {
    // Raycast gives null where nothing takes the pointer; "none" lets the tests compare names
    // without a null check.
    engine::Graphic* g = engine::EventSystem::Current().Raycast(p);
    return g ? g->Owner().Name() : "none";
  }

  SceneObject& canvas;
};

TEST_F(EventSystemTest, RaycastFindsTheTopmostTargetThatTakesThePointer) {
  SceneObject& below = Target(canvas, "below", {500, 500});
  SceneObject& above = Target(canvas, "above", {500, 500});
  EXPECT_EQ(HitName({500, 500}), "above") << "later siblings are drawn on top";

  above.GetComponent<engine::Image>()->raycastTarget = false;
  EXPECT_EQ(HitName({500, 500}), "below");
  // Restored so that the next step tests the group alone.
  above.GetComponent<engine::Image>()->raycastTarget = true;

  auto& group = above.AddComponent<engine::CanvasGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(HitName({500, 500}), "below") << "a group that does not block lets the pointer through";
  // The parent covers 400 to 600, so {100, 100} puts the child's centre at {500, 500}, under the
  // same test point.
  SceneObject& child = Target(above, "child", {100, 100});
  EXPECT_EQ(HitName({500, 500}), "below") << "also for everything under the group";
  child.AddComponent<engine::CanvasGroup>().ignoreParentGroups = true;
  EXPECT_EQ(HitName({500, 500}), "child") << "a group that ignores its parents takes the pointer again";
  // With the child hidden and the group blocking again, only the sprite's alpha can decide the
  // hits that follow.
  child.SetActive(false);
  group.blocksRaycasts = true;

  // Alpha threshold: a sprite transparent on its left half is hit only on its right half.
  auto texture = std::make_shared<engine::Texture>(10, 10, engine::Color32{255, 255, 255, 255});
  // Columns 0 to 4 become transparent. The image spans x 400 to 600, so a hit at 450 falls on
  // column 2 with alpha 0, below the threshold of 0.5, and one at 550 on column 7 with full alpha.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 5; ++x) texture->SetPixel(x, y, {255, 255, 255, 0});
  auto* image = above.GetComponent<engine::Image>();
  image->sprite = engine::Sprite::FromTexture(texture);
  image->alphaHitTestMinimumThreshold = 0.5f;
  EXPECT_EQ(HitName({450, 500}), "below");
  EXPECT_EQ(HitName({550, 500}), "above");

  // Nothing is left behind the transparent half, so the same point that found "below" now finds
  // nothing.
  below.SetActive(false);
  EXPECT_EQ(HitName({450, 500}), "none");
  EXPECT_EQ(HitName({800, 800}), "none");
}

TEST_F(EventSystemTest, CanvasSortingOrderPutsAWholeCanvasOnTop) {
  engine::Scene& later = engine.CreateScene("Later");
  SceneObject& overlay = later.CreateObject("Overlay");
  overlay.AddComponent<engine::Canvas>();
  Target(overlay, "overlay box", {500, 500});
  Target(canvas, "game box", {500, 500});
  EXPECT_EQ(HitName({500, 500}), "overlay box") << "a later scene is on top";
  // The sorting order outweighs the order of the scenes: 10 lifts the earlier scene's canvas above
  // the overlay, which keeps its default.
  canvas.GetComponent<engine::Canvas>()->sortingOrder = 10;
  EXPECT_EQ(HitName({500, 500}), "game box");
  ui.clearColor = {0, 0, 0, 1};
  // Two different colours at the same spot show which box was drawn last, so the picture can be
  // held against the raycast.
  overlay.FindChild("overlay box")->GetComponent<engine::Image>()->color = {1, 0, 0, 1};
  canvas.FindChild("game box")->GetComponent<engine::Image>()->color = {0, 1, 0, 1};
  Capture();
  EXPECT_TRUE(testing_support::Near(Pixel(500, 500), {0, 255, 0, 255})) << "drawn in the same order";
}

TEST_F(EventSystemTest, MaskedChildrenAreHitOnlyInsideTheMask) {
  SceneObject& view = Target(canvas, "view", {500, 500});
  view.AddComponent<engine::RectMask>();
  Target(view, "inner", {200, 100});  // x 500..700: half outside the view (400..600)
  EXPECT_EQ(HitName({650, 500}), "none");
  EXPECT_EQ(HitName({550, 500}), "inner");
  // A disabled mask no longer limits hits: x 650 lies outside the view but inside the inner box.
  view.GetComponent<engine::RectMask>()->SetEnabled(false);
  EXPECT_EQ(HitName({650, 500}), "inner");
}

TEST_F(EventSystemTest, TapDeliversDownUpClickAndTheFingerLeavesWhenLifted) {
  auto& rec = Target(canvas, "button", {500, 500}).AddComponent<Recorder>();
  Pointer().PressAt({500, 500}, engine::PointerSource::Touch);
  // Press and release are both queued before the single Step, so a tap shorter than a frame must
  // still deliver the full sequence.
  Pointer().Release();
  Step();
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, DragBeginsOnlyPastTheThreshold) {
  struct Case {
    int threshold;
    // The pointer moves this many pixels along x. Reaching the threshold is enough: with a
    // threshold of 20, a move of 19 does not drag and a move of 20 does.
    float move;
    bool drags;
  } cases[] = {{1, 1, true}, {1, 0.5f, false}, {20, 19, false}, {20, 20, true}, {20, 35, true}};
  for (const Case& c : cases) {
    SceneObject& o = Target(canvas, "piece", {500, 500});
    auto& rec = o.AddComponent<Recorder>();
    engine::EventSystem::Current().pixelDragThreshold = c.threshold;
    Pointer().PressAt({500, 500});
    // A step after each action gives press, move and release a frame of their own.
    Step();
    Pointer().MoveTo({500 + c.move, 500});
    Step();
    Pointer().Release();
    Step();
    SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", moved " << c.move);
    EXPECT_EQ(rec.Count("begin"), c.drags ? 1 : 0);
    EXPECT_EQ(rec.Count("end"), c.drags ? 1 : 0);
    // Even the longest move, 35 pixels, stays within the 100 pixels from the centre to the edge,
    // so the release lands on the object that was pressed.
    EXPECT_EQ(rec.Count("click"), 1) << "the dragged object itself still hears the click";
    if (c.drags) {
      EXPECT_EQ(rec.lastDragPosition, (Vec2{500 + c.move, 500}));
    }
    // The next case puts its own piece in the same place, so this one goes first, with a step in
    // between. The recorder goes with it and must not be used after this.
    o.Destroy();
    Step();
  }
}

TEST_F(EventSystemTest, ASwipeOnAButtonInsideAPagedViewTurnsThePageWithoutClicking) {
  SceneObject& view = Target(canvas, "view", {960, 540});
  // Replaces the 200 x 200 size that Target gave. The width matters below, where one page of
  // scrolling is 800 pixels.
  view.Rect().sizeDelta = {800, 400};
  view.AddComponent<engine::RectMask>();
  auto& pages = view.AddComponent<engine::PagedScrollView>();
  SceneObject& content = view.CreateChild("content");
  pages.content = &content;
  int clicks = 0;
  for (int i = 0; i < 3; ++i) {
    SceneObject& page = content.CreateChild("page");
    SceneObject& tile = Target(page, "tile", {0, 0});
    // Moves the anchors to the page's middle, so that the offset {0, 0} centres the tile there
    // instead of at the page's corner.
    tile.Rect().anchorMin = tile.Rect().anchorMax = {0.5f, 0.5f};
    tile.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
  }
  std::vector<int> changes, settles;
  // The two lists keep the two events apart: a change is checked right after the release, settling
  // only after the scroll has had time to run.
  pages.onPageChanged.AddListener([&](int p) { changes.push_back(p); });
  pages.onPageSettled.AddListener([&](int p) { settles.push_back(p); });
  // The wobble below moves by 10 and 5 pixels, about 11 in all, and stays a tap; the swipe goes
  // well past 20.
  engine::EventSystem::Current().pixelDragThreshold = 20;
  Step();

  // A finger that wobbles less than the threshold still taps the tile.
  Pointer().PressAt({960, 540}, engine::PointerSource::Touch);
  Pointer().MoveTo({970, 545});
  Pointer().Release();
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(pages.CurrentPage(), 0);

  // A swipe to the left over a third of the page turns to the next page and clicks nothing.
  Pointer().PressAt({1100, 540}, engine::PointerSource::Touch);
  Step();
  // Eight moves, one a frame, bring the finger from 1100 to 800: 300 of the page's 800 pixels, or
  // 37.5 %.
  for (int x = 1080; x >= 800; x -= 40) {
    Pointer().MoveTo({float(x), 540});
    Step();
  }
  Pointer().Release();
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(pages.CurrentPage(), 1);
  EXPECT_EQ(changes, (std::vector<int>{1}));
  RunFor(1);
  EXPECT_EQ(settles, (std::vector<int>{1}));
  // Page 1 is reached when the content has moved one page width to the left.
  EXPECT_NEAR(content.Rect().anchoredPosition.x, -800, 0.01f);

  pages.PreviousPage();
  pages.PreviousPage();  // already going to the first page: no further change
  RunFor(1);
  EXPECT_EQ(pages.CurrentPage(), 0);
  // The three pages are numbered 0 to 2, so 7 becomes 2, and the change event reports the clamped
  // number.
  pages.GoToPage(7);
  EXPECT_EQ(pages.CurrentPage(), 2) << "clamped to the last page";
  // The two calls of PreviousPage added a single 0.
  EXPECT_EQ(changes, (std::vector<int>{1, 0, 2}));
}

TEST_F(EventSystemTest, ButtonIgnoresTapsWhenNotInteractableAndAnswersPresses) {
  SceneObject& o = Target(canvas, "button", {500, 500});
  auto& button = o.AddComponent<engine::Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Step();
  Pointer().PressAt({500, 500});
  Step();
  // The press answer is held in a tint apart from the image's own colour, and it must return to
  // white once the pointer is released.
  EXPECT_EQ(o.GetComponent<engine::Image>()->transitionTint, button.pressedColor) << "the press answer";
  // The button covers 400 to 600 on both axes, so the release at {900, 900} misses it and must not
  // count as a click.
  Pointer().MoveTo({900, 900});
  Pointer().Release();
  Step();
  EXPECT_EQ(clicks, 0) << "released elsewhere";
  EXPECT_EQ(o.GetComponent<engine::Image>()->transitionTint, engine::Color::White());

  // The group sits on the canvas, not on the button: switching it off must reach the buttons below
  // it.
  canvas.AddComponent<engine::CanvasGroup>().interactable = false;
  Pointer().Tap({500, 500});
  Step();
  EXPECT_EQ(clicks, 0);
  canvas.GetComponent<engine::CanvasGroup>()->interactable = true;
  Pointer().Tap({500, 500});
  Step();
  // Of the press released elsewhere and the two taps, only the last tap counts.
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, OnlyTheFirstFingerAndTheLeftButtonArePrimary) {
  // Finger 1 comes down first and becomes the primary pointer. All three events are queued before
  // one step, so the order in the queue decides, not the frame.
  Pointer().Queue({.type = engine::InputEventType::PointerDown, .position = {10, 10},
                   .source = engine::PointerSource::Touch, .finger = 1});
  Pointer().Queue({.type = engine::InputEventType::PointerDown, .position = {300, 300},
                   .source = engine::PointerSource::Touch, .finger = 2});
  Pointer().Queue({.type = engine::InputEventType::PointerMove, .position = {320, 320},
                   .source = engine::PointerSource::Touch, .finger = 2});
  Step();
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  // The position stays with finger 1 although finger 2 moved last, to {320, 320}.
  EXPECT_EQ(engine::Input::MousePosition(), (Vec2{10, 10}));
  // Two fingers are down, but only the primary one is counted.
  EXPECT_EQ(engine::Input::TouchCount(), 1);
  Pointer().Queue({.type = engine::InputEventType::PointerUp, .position = {320, 320},
                   .source = engine::PointerSource::Touch, .finger = 2});
  Step();
  EXPECT_TRUE(engine::Input::GetMouseButton(0)) << "the second finger lifting does not release the pointer";
  // Lifting the finger that holds the primary pointer is what releases it.
  Pointer().Queue({.type = engine::InputEventType::PointerUp, .position = {12, 12},
                   .source = engine::PointerSource::Touch, .finger = 1});
  Step();
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  // The last argument is the button's number; 2 is the right one, and it must show up under its
  // own number only.
  Pointer().PressAt({50, 50}, engine::PointerSource::Mouse, 2);
  Step();
  EXPECT_FALSE(engine::Input::GetMouseButton(0)) << "the right button is not the primary pointer";
  EXPECT_TRUE(engine::Input::GetMouseButton(2));
}

}  // namespace
