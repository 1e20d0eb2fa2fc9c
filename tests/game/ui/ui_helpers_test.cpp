/*
 * Runs small UI components on a test canvas: overlays driven by shell events, an image fade,
 * helpers that change an image, two animation controllers and a background fitted to the screen.
 * The fixture puts a tap-counting button under everything, so the count tells whether an overlay
 * above it took a touch or let it through. Tests raise an event or activate an object, run frames
 * with Step or RunFor, then read alpha, active state or size. Components that need their fields on
 * activation are added to an inactive object, wired, and only then switched on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/motion/skeleton_graphic.h"
#include "engine/platform/screen.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/shell/game_bus.h"
#include "game/ui/anim_events.h"
#include "game/ui/anim_panel_listener.h"
#include "game/ui/anims_controller.h"
#include "game/ui/background_scaler.h"
#include "game/ui/block_panel.h"
#include "game/ui/fade_in.h"
#include "game/ui/reset_button.h"
#include "game/ui/metrics/screen_data.h"
#include "game/ui/skeleton_anims_controller.h"
#include "game/ui/transparent_button.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using shell::GameBus;

// A canvas with one button in the middle of the screen (counting its taps) and full-screen panels over it.
class UiHelpersTest : public testing_support::UiFixture {
 protected:
  // The button is created first, so panels made later are later siblings and lie over it.
  UiHelpersTest() : canvas(scene.CreateObject("Canvas")) {
    canvas.AddComponent<engine::Canvas>();
    SceneObject& b = canvas.CreateChild("Button");
    b.Rect().sizeDelta = {300, 300};
    b.AddComponent<engine::Image>();
    b.AddComponent<engine::Button>().onClick.AddListener([this] { ++taps; });
    Step();
  }

  /// A full-screen picture over the button, built active as the scene builds it.
  template <class Panel>
  Panel& MakePanel(const char* name) {
    // The picture starts opaque, so an alpha of 0 read later was set by the panel and is not left
    // over from here. The object stays active while the panel is added, so hiding it is the
    // panel's own work.
    SceneObject& o = canvas.CreateChild(name);
    o.Rect().Stretch();
    o.AddComponent<engine::Image>().color = {0, 0, 0, 1};
    return o.AddComponent<Panel>();
  }
  // The point is the middle of a 1920 by 1080 screen, inside the 300 by 300 button. Tests that
  // resize the screen must not use this without moving the point.
  void TapCentre() {
    Pointer().PressAt({960, 540}, engine::PointerSource::Touch);
    Pointer().Release();
    Step();
  }
  // The component must sit on an object with an Image, as MakePanel builds it, because the result
  // is dereferenced unchecked.
  float Alpha(engine::Component& c) { return c.GetComponent<engine::Image>()->color.a; }

  SceneObject& canvas;
  int taps = 0;
};

TEST_F(UiHelpersTest, TheLoadingPanelFadesInBlocksHoldsAndFadesOut) {
  auto& panel = MakePanel<ui::AnimPanelListener>("Loading");
  Step();
  EXPECT_FALSE(panel.Owner().ActiveSelf()) << "hidden when created";

  // The panel's object is inactive here, so it must keep listening while hidden; a subscription
  // dropped on deactivation would leave it hidden for good.
  GameBus::AsyncLoadEvent.Invoke(true);
  EXPECT_TRUE(panel.Owner().ActiveSelf());
  EXPECT_EQ(Alpha(panel), 0) << "fades in from transparent";
  RunFor(0.1);
  const float early = Alpha(panel);
  // The wide range proves a gradual fade without fixing its curve: a jump to full alpha or a stuck
  // fade would both fall outside it.
  EXPECT_GT(early, 0.2f);
  EXPECT_LT(early, 0.9f);
  RunFor(1.5);
  EXPECT_GE(Alpha(panel), 0.99f) << "holds (within a hundredth of full alpha) while the load lasts";
  TapCentre();
  EXPECT_EQ(taps, 0) << "the shown overlay takes the touches";

  GameBus::AsyncLoadEvent.Invoke(false);
  // Two frames are enough to begin the fade-out but not to end it, so the tap below meets a panel
  // that is still active yet no longer blocks.
  Step(2);
  EXPECT_TRUE(panel.Owner().ActiveSelf());
  EXPECT_LT(Alpha(panel), 1);
  TapCentre();
  EXPECT_EQ(taps, 1) << "a fading-out overlay lets touches through";
  RunFor(1.5);
  EXPECT_FALSE(panel.Owner().ActiveSelf());
  EXPECT_EQ(Alpha(panel), 0);
}

TEST_F(UiHelpersTest, TheLoadingPanelRestartsItsFadeInWhenShownWhileFadingOut) {
  auto& panel = MakePanel<ui::AnimPanelListener>("Loading");
  Step();
  GameBus::AsyncLoadEvent.Invoke(true);
  RunFor(1.5);
  GameBus::AsyncLoadEvent.Invoke(false);
  RunFor(0.1);
  ASSERT_LT(Alpha(panel), 0.9f);
  GameBus::AsyncLoadEvent.Invoke(true);
  // No frame runs between the event and this check, so the restart must set the alpha during the
  // event itself.
  EXPECT_EQ(Alpha(panel), 0) << "from transparent again";
  RunFor(2);
  EXPECT_TRUE(panel.Owner().ActiveSelf());
  EXPECT_GE(Alpha(panel), 0.99f);
}

TEST_F(UiHelpersTest, TheLoadingPanelFinishesItsFadeInBeforeFadingOut) {
  auto& panel = MakePanel<ui::AnimPanelListener>("Loading");
  Step();
  GameBus::AsyncLoadEvent.Invoke(true);
  // The hide arrives in the middle of the fade-in: the first loading test finds alpha still below
  // 0.9 after 0.1 seconds, twice this time.
  RunFor(0.05);
  GameBus::AsyncLoadEvent.Invoke(false);
  float highest = 0;
  // Alpha is sampled before each step, so the peak is caught even if the panel hides on a later
  // frame. The limit of 200 steps makes a panel that never hides fail the last check instead of
  // looping forever.
  for (int i = 0; i < 200 && panel.Owner().ActiveSelf(); ++i) {
    highest = std::max(highest, Alpha(panel));
    Step();
  }
  EXPECT_EQ(highest, 1) << "reached full alpha";
  EXPECT_FALSE(panel.Owner().ActiveSelf()) << "then faded out and hid";
}

TEST_F(UiHelpersTest, AHideWithoutAShowLeavesThePanelHidden) {
  auto& panel = MakePanel<ui::AnimPanelListener>("Loading");
  Step();
  GameBus::AsyncLoadEvent.Invoke(false);
  Step();
  EXPECT_FALSE(panel.Owner().ActiveSelf());
  TapCentre();
  EXPECT_EQ(taps, 1);
}

TEST_F(UiHelpersTest, TheBlockPanelFollowsBlockEvent) {
  auto& blocker = MakePanel<ui::BlockPanel>("Blocker");
  Step();
  EXPECT_FALSE(blocker.Owner().ActiveSelf());
  // The tap follows the event with no frame between, so the blocker has to take effect at once in
  // both directions.
  GameBus::BlockEvent.Invoke(true);
  TapCentre();
  EXPECT_EQ(taps, 0);
  GameBus::BlockEvent.Invoke(false);
  TapCentre();
  EXPECT_EQ(taps, 1);
}

TEST_F(UiHelpersTest, FadeInReachesFullWhiteOverFourSeconds) {
  SceneObject& o = canvas.CreateChild("Picture");
  auto& image = o.AddComponent<engine::Image>();
  // The fade starts from the picture's own alpha: halfway through the four seconds it is 0.2 + 0.8
  // * 0.5 = 0.6. After 4.1 seconds it stays just under 1, because the fade ends without writing
  // the final value.
  image.color = {0.5f, 0.2f, 0.1f, 0.2f};
  o.AddComponent<ui::FadeIn>();
  Step();
  EXPECT_EQ(image.color.r, 1) << "white at once";
  RunFor(2);
  EXPECT_NEAR(image.color.a, 0.6f, 0.02f);
  RunFor(2.1);
  EXPECT_GT(image.color.a, 0.98f);
  EXPECT_LT(image.color.a, 1) << "no last step at t = 1";
}

TEST_F(UiHelpersTest, SmallHelpers) {
  SceneObject& o = canvas.CreateChild("Irregular");
  auto& image = o.AddComponent<engine::Image>();
  o.AddComponent<ui::TransparentButton>();
  EXPECT_EQ(image.alphaHitTestMinimumThreshold, 0.5f);

  o.AddComponent<ui::ResetButton>();
  image.color = {0.3f, 0.4f, 0.5f, 0.1f};
  // Deactivation alone restores the alpha, with no frame run; the colour channels must survive it,
  // hence the uneven values above.
  o.SetActive(false);
  EXPECT_EQ(image.color.a, 1);
  EXPECT_EQ(image.color.r, 0.3f);

  auto& relay = o.AddComponent<ui::AnimEvents>();
  int calls = 0;
  relay.customEvent.AddListener([&] { ++calls; });
  o.SetActive(true);
  // The method is looked up by its name as text, so renaming it means changing this string too.
  o.SendMessage("CallEvents");
  EXPECT_EQ(calls, 1);
}

TEST_F(UiHelpersTest, SkeletonAnimsControllersAlternateTheirTwoAnimations) {
  // The counter is static and shared by all controllers, so it is reset to make the order
  // independent of tests that ran earlier. Counting from 0, the three runs show first, second,
  // first.
  ui::SkeletonAnimsController::animsCounter = 0;
  SceneObject& o = canvas.CreateChild("Alternating");
  o.SetActive(false);
  auto& controller = o.AddComponent<ui::SkeletonAnimsController>();
  auto& first = o.CreateChild("First").AddComponent<engine::SkeletonGraphic>();
  auto& second = o.CreateChild("Second").AddComponent<engine::SkeletonGraphic>();
  controller.skeletonAnimation = first;
  controller.skeletonAnimation2 = second;
  first.Owner().SetActive(false);
  second.Owner().SetActive(false);
  int closes = 0;
  controller.onCloseEvent.AddListener([&] { ++closes; });

  std::vector<std::string> shown;
  for (int run = 0; run < 3; ++run) {
    o.SetActive(true);
    shown.push_back(first.Owner().ActiveSelf() ? "first" : second.Owner().ActiveSelf() ? "second" : "none");
    engine::SkeletonGraphic& playing = first.Owner().ActiveSelf() ? first : second;
    // The completion is raised by hand, so no skeleton data or playing time is needed. If neither
    // graphic was active, the second stands in and the recorded "none" fails the comparison below.
    playing.AnimationState().complete.Invoke(engine::TrackEntry{});
    EXPECT_FALSE(o.ActiveSelf()) << "closed when its animation completed";
    EXPECT_FALSE(playing.Owner().ActiveSelf());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "first"}));
  EXPECT_GE(closes, 3);
  EXPECT_TRUE(log.Contains("Init animator"));
  EXPECT_TRUE(log.Contains("Closing"));
}

TEST_F(UiHelpersTest, AnimsControllerPlaysOnceHidesOnLevelStartAndStretchesOnNarrowScreens) {
  // The window and the engine's screen size are set separately, so both must change together.
  ui.HeadlessWindow()->Resize({1300, 1000});
  engine::Screen::SetSize(1300, 1000);
  SceneObject& o = canvas.CreateChild("Celebration");
  o.SetActive(false);
  auto& dancer = o.AddComponent<engine::SkeletonGraphic>();
  dancer.skeletonDataPath = "Animations/Examples/Dancer";
  auto& controller = o.AddComponent<ui::AnimsController>();
  controller.skeletonAnimation = dancer;
  controller.startingAnimation = "dance";
  controller.skipTime = 1;
  controller.speed = 2;
  o.SetActive(true);
  EXPECT_EQ(dancer.color.a, 0) << "the fresh pose is not shown";
  ASSERT_NE(dancer.AnimationState().GetCurrent(0), nullptr);
  EXPECT_EQ(dancer.AnimationState().GetCurrent(0)->trackTime, 1);
  Step(2);
  EXPECT_EQ(dancer.color.a, 1);
  EXPECT_FLOAT_EQ(o.Rect().localScale.y, 1.15f) << "1.3 : 1 is narrower than 1.4 : 1";
  EXPECT_FLOAT_EQ(o.Rect().localScale.x, 1);
  // One second is skipped and three remain, which take 1.5 seconds at speed 2. Two frames plus 1.4
  // seconds fall just short of that, and the further 0.2 seconds pass it.
  RunFor(1.4);
  EXPECT_TRUE(o.ActiveSelf());
  RunFor(0.2);
  EXPECT_FALSE(o.ActiveSelf()) << "three seconds left at double speed";
  EXPECT_EQ(dancer.color.a, 0);

  o.SetActive(true);
  Step(2);
  GameBus::ResetGameEvent.Invoke();
  EXPECT_FALSE(o.ActiveSelf()) << "a level start hides it at once";
}

class BackgroundScalerTest : public UiHelpersTest, public ::testing::WithParamInterface<int> {};

TEST_P(BackgroundScalerTest, NarrowScreensFitTheHeightWideOnesTheWidth) {
  const int width = GetParam();
  ui.HeadlessWindow()->Resize({float(width), 1080});
  engine::Screen::SetSize(width, 1080);
  Step();
  auto& data = canvas.AddComponent<ui::ScreenData>();
  data.canvasRect = &canvas;
  SceneObject& bg = canvas.CreateChild("Background");
  // The scaler is added and given its screen data while inactive, so it already has the data when
  // it is switched on.
  bg.SetActive(false);
  bg.Rect().sizeDelta = {500, 400};
  auto& fitter = bg.AddComponent<engine::AspectRatioFitter>();
  bg.AddComponent<ui::BackgroundScaler>().screenData = data;
  bg.SetActive(true);
  Step();
  // Equality counts as wide: 1919 / 1080 is about 1.7769 and narrow, while 1920 / 1080 equals 16 /
  // 9 and takes the other branch. The widths below include both sides of this edge.
  const bool narrow = float(width) / 1080.f < 16.f / 9.f;
  if (narrow) {
    EXPECT_EQ(fitter.aspectMode, engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
    EXPECT_FLOAT_EQ(bg.Rect().Size().y, data.Height());
  } else {
    EXPECT_EQ(fitter.aspectMode, engine::AspectRatioFitter::AspectMode::None);
    EXPECT_FLOAT_EQ(bg.Rect().Size().x, data.Width());
    // The height keeps the 400 set above, since no aspect mode is there to change it.
    EXPECT_FLOAT_EQ(bg.Rect().Size().y, 400);
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, BackgroundScalerTest, ::testing::Values(1440, 1919, 1920, 2400));

}  // namespace
