// A shown window draws a frame only when it would look different from the last one shown: a still
// scene presents nothing, every kind of change presents again, and what stays on screen is exactly
// what a full redraw draws.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/gfx/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "tests/support/shown_null_window.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Color32;
using testing_support::FirstDifference;

// Two images in a window that counts as shown. The tests compare how many frames were presented,
// so they rely on the constructor leaving the scene at rest.
class StillFrameTest : public testing_support::UiFixture {
 protected:
  StillFrameTest() : canvas(scene.CreateObject("Canvas")) {
    auto window = std::make_unique<testing_support::ShownNullWindow>();
    // The raw pointer has to be taken before the move: UseWindow takes over the window and leaves
    // the local pointer null. Tests reach the window through `shown`.
    shown = window.get();
    ui.UseWindow(std::move(window));
    canvas.AddComponent<engine::Canvas>();
    texture = std::make_shared<engine::Texture>(8, 8, Color32{200, 40, 40, 255});
    picture = &ImageBox(canvas, "Picture", {600, 500}, {300, 200});
    // The sprite is made from the shared texture that the fixture also keeps, so a test can write
    // to `texture` later and see the picture change.
    picture->sprite = engine::Sprite::FromTexture(texture);
    button = &ImageBox(canvas, "Button", {1300, 500}, {300, 300});
    button->Owner().AddComponent<engine::Button>();
    // The first frames are presented here, so that counting in a test starts from a settled scene.
    Step(2);
  }
  /// Frames presented while stepping `frames` frames.
  int PresentsOver(int frames) {
    // FramesPresented is a running total, so only the difference belongs to these frames.
    const int before = ui.FramesPresented();
    Step(frames);
    return ui.FramesPresented() - before;
  }
  /// The shown picture equals a full redraw of the scene.
  void ExpectShownIsFullRedraw() {
    // The shown pixels must be read before Capture, which draws over the same output. In the other
    // order the full redraw would be compared with itself.
    auto shownPixels = ui.Device().ReadPixels();
    auto full = ui.Capture();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(shownPixels && full);
    EXPECT_EQ(FirstDifference(*shownPixels, *full), "") << "the kept picture differs from a full redraw";
    // The draw on demand replaced the output: the next frame is drawn in full, and then all is still.
    EXPECT_EQ(PresentsOver(1), 1);
  }

  engine::SceneObject& canvas;
  testing_support::ShownNullWindow* shown = nullptr;
  std::shared_ptr<engine::Texture> texture;
  engine::Image* picture = nullptr;
  engine::Image* button = nullptr;
};

TEST_F(StillFrameTest, AStillSceneIsDrawnOnceThenNeverAgainForTenSeconds) {
  EXPECT_EQ(PresentsOver(600), 0) << "10 s of nothing changing";
  EXPECT_GE(ui.FramesPresented(), 1) << "the first frame was shown";
  ExpectShownIsFullRedraw();
}

TEST_F(StillFrameTest, EveryKindOfChangeIsDrawnOnceAndThenTheSceneIsStillAgain) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The order matters, as each case changes the scene the last one left. The pixel and filter
  // cases need `texture` still on the picture, so they come before the sprite is replaced, and
  // "shown again" needs "hidden" before it.
  const Case cases[] = {
      {"moved", [this] { picture->Owner().Rect().anchoredPosition.x += 1.5f; }},
      {"recoloured", [this] { picture->color.g = 0.5f; }},
      {"pixels written and applied",
       [this] {
         texture->SetPixel(3, 3, {0, 0, 255, 255});
         texture->Apply();
       }},
      {"filter changed", [this] { texture->filter = engine::FilterMode::Point; }},
      {"another sprite", [this] {
         picture->sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(8, 8, Color32{1, 2, 3, 255}));
       }},
      {"hidden", [this] { picture->Owner().SetActive(false); }},
      {"shown again", [this] { picture->Owner().SetActive(true); }},
      {"clipped", [this] { picture->Owner().AddComponent<engine::RectMask>(); }},
      {"clear colour", [this] { ui.clearColor = {0.1f, 0.2f, 0.3f, 1}; }},
      {"window uncovered", [this] { shown->lostPicture = true; }},
  };
  for (const Case& c : cases) {
    c.change();
    // Exactly one, not at least one: a change that kept the scene redrawing would fail here or in
    // the 120 frames that follow.
    EXPECT_EQ(PresentsOver(1), 1) << c.what << ": drawn in the next frame";
    EXPECT_EQ(PresentsOver(120), 0) << c.what << ": then still";
    ExpectShownIsFullRedraw();
  }
}

TEST_F(StillFrameTest, APressOnAButtonDrawsItsPressedTintAndTheReleaseDrawsItBack) {
  // The press and the release are bounded only from below, since a tint may take more than one
  // frame to settle. The 120 quiet frames after the release show that it does end.
  Pointer().PressAt(Center(button->Owner()), engine::PointerSource::Touch);
  EXPECT_GE(PresentsOver(3), 1) << "the pressed tint shows";
  ExpectShownIsFullRedraw();
  Pointer().Release();
  EXPECT_GE(PresentsOver(30), 1) << "the tint goes back";
  EXPECT_EQ(PresentsOver(120), 0);
  ExpectShownIsFullRedraw();
}

TEST_F(StillFrameTest, ADrawOnDemandInBetweenMakesTheNextShownFrameDrawnInFull) {
  ui.Capture();  // the output now holds a picture that was never shown
  EXPECT_EQ(PresentsOver(1), 1);
  EXPECT_EQ(PresentsOver(60), 0);
}

TEST_F(StillFrameTest, SlowMotionIsShownThirtyTimesASecondFastMotionAndAHeldPointerSixty) {
  struct Case {
    const char* what;
    float pixelsPerFrame;
    bool held;
    int presents;  // over 60 frames
  };
  // Over 60 frames, 0.5 pixels a frame is shown every second frame, giving 30 presents. At 0.25
  // the picture travels 15 pixels and is shown once for each, giving 15. The last case repeats the
  // first one's speed, so the held finger alone accounts for 60 instead of 30.
  const Case cases[] = {
      {"a slow drift", 0.5f, false, 30},
      {"a creep of a quarter pixel a frame, shown a pixel at a time", 0.25f, false, 15},
      {"a fast move", 12, false, 60},
      {"a slow drift under a held finger", 0.5f, true, 60},
  };
  for (const Case& c : cases) {
    // The point lies away from the button, so the finger adds no pressed tint to the count.
    if (c.held) Pointer().PressAt({100, 100}, engine::PointerSource::Touch);
    int presents = 0;
    for (int frame = 0; frame < 60; ++frame) {
      picture->Owner().Rect().anchoredPosition.x += c.pixelsPerFrame;
      // Stepping one frame at a time puts a move before each frame; a single call for 60 frames
      // would see only one move.
      presents += PresentsOver(1);
    }
    EXPECT_EQ(presents, c.presents) << c.what;
    if (c.held) Pointer().Release();
    Step(2);  // the last move is shown
    ExpectShownIsFullRedraw();
    EXPECT_EQ(PresentsOver(60), 0) << c.what << ": still again";
  }
}

TEST_F(StillFrameTest, ACreepThatStopsBetweenWholePixelsIsShownWhereItRests) {
  int presents = 0;
  // Whole pixels are reached at frames 4 and 8. Frames 9 and 10 add the last half pixel without a
  // present, and the first frame without movement has to show it.
  for (int frame = 0; frame < 10; ++frame) {
    picture->Owner().Rect().anchoredPosition.x += 0.25f;
    presents += PresentsOver(1);
  }
  EXPECT_EQ(presents, 2) << "2.5 pixels of creep: shown at each whole pixel";
  EXPECT_EQ(PresentsOver(1), 1) << "at rest half a pixel on: drawn there in the next frame";
  ExpectShownIsFullRedraw();
  EXPECT_EQ(PresentsOver(60), 0);
}

}  // namespace
