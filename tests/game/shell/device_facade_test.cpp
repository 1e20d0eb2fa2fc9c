// The device facade: screen classes, frame pacing, orientation watching and platform filtering.
#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/platform/quality_settings.h"
#include "engine/platform/screen.h"
#include "engine/backend/null/null_window.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/shell/device_controller.h"
#include "game/shell/enviroment_checker.h"
#include "game/shell/game_bus.h"
#include "game/shell/platform_controller.h"
#include "game/shell/screen_checker.h"
#include "tests/support/engine_fixture.h"

namespace {

using shell::DeviceScreen;

// Screen state is static and outlives a test, so the destructor ends any simulated device before
// the next test runs, even when an assertion left the body early.
class DeviceFacadeTest : public testing_support::EngineFixture {
 protected:
  ~DeviceFacadeTest() override { engine::Screen::StopSimulation(); }
};

TEST_F(DeviceFacadeTest, DeviceControllerClassifiesByProportions) {
  // The limit between the classes lies at a width to height ratio of 1.4, which itself still
  // counts as a tablet: 1400 / 1000 is a tablet, 1401 / 1000 = 1.401 is a phone.
  struct Case {
    int w, h;
    DeviceScreen expected;
  } cases[] = {{2048, 1536, DeviceScreen::Tablet}, {2340, 1080, DeviceScreen::Phone}, {1920, 1080, DeviceScreen::Phone},
               {1400, 1000, DeviceScreen::Tablet},  // exactly 1.4
               {2100, 1500, DeviceScreen::Tablet},  // exactly 1.4
               {1401, 1000, DeviceScreen::Phone},   {1024, 768, DeviceScreen::Tablet}};
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.w, c.h);
    // Each case gets a controller of its own, because the classification under test is the one
    // made when the component starts, in the Step that follows.
    auto& controller = scene.CreateObject("Device").AddComponent<shell::DeviceController>();
    Step();
    EXPECT_EQ(controller.DeviceScreen(), c.expected) << c.w << " x " << c.h;
    EXPECT_FLOAT_EQ(controller.ScreenProportions, float(c.w) / float(c.h));
    controller.Owner().Destroy();
    Step();
  }
  // Leaves the screen at 1920 x 1080 instead of the last case's 1024 x 768.
  engine::Screen::SetSize(1920, 1080);
}

TEST_F(DeviceFacadeTest, SimulatedDevicesAreClassedAsTheirScreensSay) {
  for (auto [name, expected] : {std::pair{"phone", DeviceScreen::Phone}, std::pair{"tablet", DeviceScreen::Tablet},
                                std::pair{"iPhoneX", DeviceScreen::Phone}}) {
    ASSERT_TRUE(engine::Screen::SimulateDevice(name));
    auto& controller = scene.CreateObject("Device").AddComponent<shell::DeviceController>();
    Step();
    EXPECT_EQ(controller.DeviceScreen(), expected) << name;
    controller.Owner().Destroy();
    Step();
  }
  EXPECT_FALSE(engine::Screen::SimulateDevice("toaster"));
  EXPECT_TRUE(log.Contains("unknown device \"toaster\""));
}

TEST_F(DeviceFacadeTest, SetPivotLeavesPhonesAlone) {
  ASSERT_TRUE(engine::Screen::SimulateDevice("phone"));
  auto& controller = scene.CreateObject("Device").AddComponent<shell::DeviceController>();
  auto& image = scene.CreateObject("Picture").AddComponent<engine::Image>();
  Step();
  controller.SetPivot(&image, {0, 1});
  // The pivot asked for was (0, 1); on a phone the image keeps the centre it was created with.
  EXPECT_EQ(image.Rect().pivot, (engine::Vec2{0.5f, 0.5f}));
  ASSERT_TRUE(engine::Screen::SimulateDevice("tablet"));
  // The device changed after the controller had started, so it is classified again before the same
  // SetPivot call is expected to take effect.
  controller.Classify();
  controller.SetPivot(&image, {0, 1});
  EXPECT_EQ(image.Rect().pivot, (engine::Vec2{0, 1}));
  controller.SetPivot(nullptr, {0, 0});  // nothing to set: no crash
}

TEST_F(DeviceFacadeTest, PlatformControllerTurnsVSyncOffAndAsksForSixtyFrames) {
  // Both settings start from values other than the expected ones, so the test cannot pass merely
  // because they were already right.
  engine::QualitySettings::SetVSyncCount(1);
  engine::Application::SetTargetFrameRate(30);
  scene.CreateObject("Platform").AddComponent<shell::PlatformController>();
  Step();
  EXPECT_EQ(engine::QualitySettings::VSyncCount(), 0);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
}

TEST_F(DeviceFacadeTest, ScreenCheckerRaisesResetLevelScreenAtStartAndOnEveryTurnOrResize) {
  engine::UiSystem& ui = engine::UiSystem::Get();  // the window whose screen changes it follows
  int resets = 0;
  ASSERT_TRUE(engine::Screen::SimulateDevice("phone"));
  auto& checker = scene.CreateObject("Checker").AddComponent<shell::ScreenChecker>();
  // Added before the first Step, otherwise the report made at start would go uncounted.
  shell::GameBus::ResetLevelScreen.AddListener(checker, [&] { ++resets; });
  Step();
  EXPECT_EQ(resets, 1) << "the first check, at start, always reports";
  RunFor(1);
  EXPECT_EQ(resets, 1) << "nothing changed, nothing more";
  engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
  Step();
  EXPECT_EQ(resets, 2) << "a turn is seen in the next frame";
  EXPECT_EQ(engine::Screen::Width(), 1080);
  EXPECT_TRUE(log.Contains("Screen orientation: Portrait"));

  // A desktop window resized: only the size changes, which re-lays the screens out all the same.
  engine::Screen::StopSimulation();
  ui.HeadlessWindow()->Resize({1440, 1080});
  Step();
  EXPECT_EQ(resets, 3);
  EXPECT_TRUE(log.Contains("Screen size: 1440x1080"));
  checker.Owner().SetActive(false);
  // The size really does change here, so the unchanged count comes from the checker being inactive
  // and not from there being nothing to report.
  ui.HeadlessWindow()->Resize({1920, 1080});
  Step();
  EXPECT_EQ(resets, 3) << "an inactive checker stays quiet";
  EXPECT_EQ(checker.Owner().GetScene(), &engine.PersistentScene()) << "kept alive across scene loads";
}

TEST_F(DeviceFacadeTest, EnviromentCheckerShowsItsObjectOnlyOnListedPlatforms) {
  // An empty list matches no platform and hides the object, and one match among several names is
  // enough to show it.
  struct Case {
    std::vector<std::string> platforms;
    bool shown;
  } cases[] = {{{}, false}, {{"Android", "IPhonePlayer"}, false}, {{"Android", engine::Application::Platform()}, true}};
  for (const Case& c : cases) {
    engine::SceneObject& o = scene.CreateObject("Only here");
    // The platform list has to be filled before the component wakes, so the object stays inactive
    // until then and SetActive(true) starts the check with the list in place.
    o.SetActive(false);
    o.AddComponent<shell::EnviromentChecker>().platforms = c.platforms;
    o.SetActive(true);
    Step();
    // The object was switched on just above, so where it is found inactive the checker has
    // switched its own object off.
    EXPECT_EQ(o.ActiveSelf(), c.shown) << c.platforms.size();
  }
}

}  // namespace
