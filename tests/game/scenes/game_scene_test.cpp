// The built scenes on the shapes of real screens: every control a child taps is big enough and lies on
// the screen inside its safe area, the screen art is all there, and the level-complete window shows and
// hides through its animations. Pictures of what was checked go to <build>/screens/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/gfx/sprite.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/save/encrypt_key.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/layout_blocks.h"
#include "game/scenes/startup_scene.h"
#include "game/ui/complete_level_window.h"
#include "game/ui/contact_window.h"
#include "game/ui/parent_control_window.h"
#include "game/ui/parents_info_window.h"
#include "game/ui/privacy_policy_window.h"
#include "game/ui/rate_window.h"
#include "game/ui/menu_animation.h"
#include "game/ui/window_manager.h"
#include "game/ui/screen_manager.h"
#include "game/ui/level_screen.h"
#include "game/ui/level_page_scroller.h"
#include "game/ui/points_manager.h"
#include "game/puzzles/jigsaw/puzzle_piece.h"
#include "game/flow/games_handler.h"
#include "game/shell/base/game_type.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::SceneObject;

std::filesystem::path ScreensDir() { return std::filesystem::path(PLAYROOM_RES_DIR).parent_path() / "screens"; }

class GameSceneTest : public testing_support::UiFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  GameSceneTest() {
    setenv("PLAYROOM_PREFS_KEY", "scenes-test", 1);
    save::EncryptKey::ResetInstance();
  }
  ~GameSceneTest() override {
    unsetenv("PLAYROOM_PREFS_KEY");
    save::EncryptKey::ResetInstance();
  }

  /// The start-up and the game scene on device `device` ("" for 1920 x 1080), run until the menu is up.
  void Start(const std::string& device) {
    if (!device.empty()) {
      ASSERT_TRUE(engine::Screen::SimulateDevice(device));
    }
    scenes::BuildStartupScene(scene, scenes::BuildGameScene);
    RunFor(4.5);
    ASSERT_TRUE(log.Contains("--- loadingFadeOutTween.onComplete"));
  }

  /// Every button on screen is at least 120 layout units and inside the safe area.
  void CheckControls(const std::string& screen) {
    SCOPED_TRACE(screen);
    const float scale = engine.FindObjectOfType<engine::Canvas>()->ScaleFactor();
    const engine::Rect safe = engine::Screen::SafeArea();
    int checked = 0;
    for (std::size_t i = 0; i < engine.SceneCount(); ++i)
      for (engine::Button* b : engine.SceneAt(i).FindObjectsOfType<engine::Button>()) {
        auto c = b->Owner().Rect().WorldCorners();
        const float w = std::abs(c[2].x - c[0].x) / scale, h = std::abs(c[2].y - c[0].y) / scale;
        const std::string name = b->Owner().Parent()->Name() + "/" + b->Owner().Name();
        // Tiles of the neighbouring pages wait off screen, under the pages' mask.
        const engine::Vec2 screenSize = engine.ScreenSize();
        const float cx = (c[0].x + c[2].x) / 2, cy = (c[0].y + c[2].y) / 2;
        if (cx < 0 || cy < 0 || cx > screenSize.x || cy > screenSize.y) continue;
        EXPECT_GE(std::min(w, h), 120 - 0.5f) << name << " is " << w << " x " << h << " layout units";
        EXPECT_GE(std::min(c[0].x, c[2].x), safe.x - 1) << name;
        EXPECT_LE(std::max(c[0].x, c[2].x), safe.x + safe.width + 1) << name;
        EXPECT_GE(std::min(c[0].y, c[2].y), safe.y - 1) << name;
        EXPECT_LE(std::max(c[0].y, c[2].y), safe.y + safe.height + 1) << name;
        ++checked;
      }
    EXPECT_GT(checked, 0);
  }

  testing_support::TempDataDir dir;
};

TEST_P(GameSceneTest, EveryControlIsBigAndInsideTheSafeAreaOnEveryScreenShape) {
  Start(GetParam());
  CheckControls("menu");
  auto* manager = engine.FindObjectOfType<ui::ScreenManager>();
  ASSERT_NE(manager, nullptr);
  manager->ShowLevels(shell::PutIn);
  RunFor(1.0);
  CheckControls("put-in level screen");
  manager->levelScreen->pageScroller->SetCurrentPage(1);
  RunFor(0.5);
  CheckControls("put-in level screen, page 2");
  engine.FindObjectOfType<flow::GamesHandler>()->ShowGame(shell::PutIn, 1);
  RunFor(0.5);
  CheckControls("put-in game");
  engine.FindObjectOfType<ui::WindowManager>()->ShowWindow<ui::CompleteLevelWindow>(nullptr, ui::WindowManager::Common);
  RunFor(1.0);
  CheckControls("level-complete window");
}

// The parents' corner is for adults, but its controls follow the same rules; its pictures go to
// <build>/screens/parents-*.png for looking at.
TEST_P(GameSceneTest, EveryParentsWindowControlIsBigAndInsideTheSafeArea) {
  Start(GetParam());
  const std::string device = *GetParam() ? GetParam() : "desktop";
  auto* windows = engine.FindObjectOfType<ui::WindowManager>();
  ASSERT_NE(windows, nullptr);
  auto look = [&](const std::string& what) {
    RunFor(1.0);
    CheckControls(what);
    ui.SaveScreenshot(ScreensDir() / ("parents-" + what + "-" + device + ".png"));
  };
  ui::ParentControlWindow* gate = windows->ShowParentZone();
  ASSERT_NE(gate, nullptr);
  look("gate");
  gate->Hide();
  auto* info = windows->ShowWindow<ui::ParentsInfoWindow>(nullptr, ui::WindowManager::Lower);
  ASSERT_NE(info, nullptr);
  look("window");
  info->OpenPrivacyPolicy();
  look("privacy");
  windows->ShowWindow<ui::PrivacyPolicyWindow>(nullptr, ui::WindowManager::OpenOverOther)->Close();
  info->ContactUs();
  look("contact");
  windows->ShowWindow<ui::ContactWindow>(nullptr, ui::WindowManager::OpenOverOther)->Hide();
  windows->ShowWindow<ui::RateWindow>(nullptr, ui::WindowManager::OpenOverOther);
  look("rate");
  EXPECT_EQ(log.Count("No localization text"), 0) << "every text of the corner is in the tables";
}

INSTANTIATE_TEST_SUITE_P(Screens, GameSceneTest, ::testing::Values("", "phone", "tablet"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "desktop"); });

// Screen shapes with notches and home indicators, besides the plain ones.
class ScreenShapesTest : public GameSceneTest {
 protected:
  /// The rectangle `o` covers on screen, pixels.
  static engine::Rect OnScreen(const SceneObject& o) {
    auto c = o.Rect().WorldCorners();
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
  }
  /// Pixels between two rectangles (negative when they overlap).
  static float Gap(const engine::Rect& a, const engine::Rect& b) {
    const float dx = std::max(a.x - (b.x + b.width), b.x - (a.x + a.width));
    const float dy = std::max(a.y - (b.y + b.height), b.y - (a.y + a.height));
    return std::max(dx, dy);
  }
};

TEST_P(ScreenShapesTest, ThePageDotsAreCentredInTheSafeAreaAndClearOfTheTiles) {
  Start(GetParam());
  auto* manager = engine.FindObjectOfType<ui::ScreenManager>();
  ASSERT_NE(manager, nullptr);
  manager->ShowLevels(shell::Merge);  // two pages
  RunFor(1.0);
  ui::PointsManager* points = manager->levelScreen->PointsManager.Get();
  ASSERT_NE(points, nullptr);
  float sum = 0;
  int shown = 0;
  for (auto& point : points->selectedPoints) {
    if (!point->Owner().ActiveInHierarchy()) continue;
    const engine::Rect dot = OnScreen(point->MyImage->Owner());
    sum += dot.x + dot.width / 2;
    ++shown;
    for (auto& tile : manager->levelScreen->levelItems) {
      if (!tile->Owner().ActiveInHierarchy() || tile->PageIndex() != 0) continue;
      EXPECT_GT(Gap(dot, OnScreen(tile->Owner())), 0) << "dot " << shown << " and tile " << tile->levelNumber;
    }
  }
  ASSERT_EQ(shown, 2);
  const engine::Rect safe = engine::Screen::SafeArea();
  EXPECT_NEAR(sum / float(shown), safe.x + safe.width / 2, 1.0f);
}

// A child grabbing a piece where it waits must not touch the home button instead.
TEST_P(ScreenShapesTest, EveryJigsawStartSlotIsClearOfEveryControl) {
  Start(GetParam());
  engine.FindObjectOfType<ui::ScreenManager>()->ShowLevels(shell::Jigsaw);
  RunFor(1.0);
  engine.FindObjectOfType<flow::GamesHandler>()->ShowGame(shell::Jigsaw, 1);
  RunFor(6.0);  // slide-in, outlines, and the flights to the start slots
  const float scale = engine.FindObjectOfType<engine::Canvas>()->ScaleFactor();
  auto pieces = engine.SceneAt(engine.SceneCount() - 1).FindObjectsOfType<puzzles::jigsaw::PuzzlePiece>();
  ASSERT_EQ(pieces.size(), 4u);
  int controls = 0;
  for (std::size_t i = 0; i < engine.SceneCount(); ++i)
    for (engine::Button* b : engine.SceneAt(i).FindObjectsOfType<engine::Button>()) {
      if (!b->Owner().ActiveInHierarchy()) continue;
      ++controls;
      for (auto* piece : pieces) {
        const float gap = Gap(OnScreen(piece->Owner()), OnScreen(b->Owner())) / scale;
        EXPECT_GE(gap, 40) << piece->Owner().Name() << " and " << b->Owner().Parent()->Name() << "/" << b->Owner().Name();
      }
    }
  EXPECT_GT(controls, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Values("", "phone", "tablet", "iPhoneX", "iPhoneXsMax", "Pixel3XL_LSR"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "desktop"); });

TEST_F(GameSceneTest, LevelCompleteWindowShowsAndItsHideEndsInCheckAnimationComplete) {
  Start("");
  auto* windows = engine.FindObjectOfType<ui::WindowManager>();
  ASSERT_NE(windows, nullptr);
  auto* window = windows->ShowWindow<ui::CompleteLevelWindow>(nullptr, ui::WindowManager::Common);
  ASSERT_NE(window, nullptr);
  RunFor(1.0);
  EXPECT_TRUE(log.Contains("Show CompleteLevelWindow"));
  EXPECT_TRUE(window->Owner().ActiveInHierarchy());
  ui.SaveScreenshot(ScreensDir() / "level-complete.png");
  SceneObject* panel = window->Owner().FindChild("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_NEAR(panel->Rect().localScale.x, 1, 0.01);
  window->Hide();
  RunFor(0.5);
  EXPECT_FALSE(window->Owner().ActiveSelf()) << "the hide animation's CheckAnimationComplete closed it";
  EXPECT_TRUE(windows->ActiveWindows().empty());
}

TEST_F(GameSceneTest, EveryPieceOfScreenArtIsBakedAtItsManifestSize) {
  std::ifstream in(std::filesystem::path(PLAYROOM_SOURCE_DIR) / "assets/ui/manifest.json");
  std::stringstream text;
  text << in.rdbuf();
  auto manifest = nlohmann::json::parse(text.str());
  ASSERT_GT(manifest.size(), 40u);
  for (auto& [name, entry] : manifest.items()) {
    auto sprite = scenes::UiArt(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(sprite->Size().x, entry["width"].get<float>()) << name;
    EXPECT_EQ(sprite->Size().y, entry["height"].get<float>()) << name;
  }
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
